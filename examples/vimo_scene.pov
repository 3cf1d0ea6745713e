// A scene for the structure varlok writes with its default base name Vimo:
// put it beside VIMO.INC and render it there, for example with
//   povray +Ivimo_scene.pov +Ovimo.png +W640 +H480 +A -D
// It frames the structure whole and centred whatever its size and
// proportions, from the extents POV-Ray finds for it (for structures up to a
// million units across). For another base name, change the include and the
// names Vimo... below, or let varlok write the scene: varlok --scene --name NAME
// writes NAME.POV, which also holds the box varlok measured.

#version 3.7;

global_settings { assumed_gamma 1.0 }

#include "VIMO.INC"

// Unless the lines above give the box that holds the structure: the box of
// every union the file declares, from POV-Ray's extents of each. A run with
// links, nodes or panes switched off declares no union for them.
#ifndef (BoxLow)
  #declare BoxFound = false;
  #macro TakeExtent(Thing)
    #local Low = min_extent(Thing);
    #local High = max_extent(Thing);
    #if (BoxFound)
      #declare BoxLow = <min(BoxLow.x, Low.x), min(BoxLow.y, Low.y), min(BoxLow.z, Low.z)>;
      #declare BoxHigh = <max(BoxHigh.x, High.x), max(BoxHigh.y, High.y), max(BoxHigh.z, High.z)>;
    #else
      #declare BoxLow = Low;
      #declare BoxHigh = High;
      #declare BoxFound = true;
    #end
  #end
  #ifdef (VimoLinks) TakeExtent(VimoLinks) #end
  #ifdef (VimoNodes) TakeExtent(VimoNodes) #end
  #ifdef (VimoPanes) TakeExtent(VimoPanes) #end
  #if (!BoxFound)
    #declare BoxLow = <-1, 0, -1>;
    #declare BoxHigh = <1, 1, 1>;
  #end
  // POV-Ray gives an object more than a million units across no extents.
  #if (vlength(BoxHigh - BoxLow) > 1e9)
    #warning "The structure is too large for POV-Ray's extents: let varlok write its scene (varlok --scene)."
  #end
#end
#declare BoxSize = vlength(BoxHigh - BoxLow);

// The camera looks at the box from the front, a little to the right and
// above, from as near as lets every corner of the box into the picture with a
// margin, whatever the picture's proportions: the structure lies within the
// box, so none of it is cut off. Aiming at the middle of the corners as the
// picture shows them centres the box; a few rounds settle it.
#declare ViewAngle = 40;  // across the picture, in degrees
#declare FrameFill = 0.9;  // of the picture's width or height, at most
#declare Forward = vnormalize(<-0.5, -0.42, 1>);
#declare Across = vnormalize(vcross(y, Forward));
#declare Upward = vcross(Forward, Across);
#declare TanAcross = tan(radians(ViewAngle / 2)) * FrameFill;
#declare TanUpward = TanAcross * image_height / image_width;

// Corner 0 to 7 of the box, as seen from Aim.
#macro FromAim(Corner)
  (BoxLow + (BoxHigh - BoxLow) * <mod(Corner, 2), mod(div(Corner, 2), 2), div(Corner, 4)> - Aim)
#end

// The nearest distance from Aim along Forward that keeps every corner in view.
#macro FitDistance()
  #declare Distance = 0;
  #for (Corner, 0, 7)
    #local Point = FromAim(Corner);
    #local Depth = vdot(Point, Forward);
    #declare Distance = max(Distance, abs(vdot(Point, Across)) / TanAcross - Depth,
                            abs(vdot(Point, Upward)) / TanUpward - Depth);
  #end
#end

#declare Aim = (BoxLow + BoxHigh) / 2;
FitDistance()
#for (Round, 1, 4)
  #declare LeftMost = 0;
  #declare RightMost = 0;
  #declare LowMost = 0;
  #declare TopMost = 0;
  #for (Corner, 0, 7)
    #local Point = FromAim(Corner);
    #local Depth = Distance + vdot(Point, Forward);
    #declare LeftMost = min(LeftMost, vdot(Point, Across) / Depth);
    #declare RightMost = max(RightMost, vdot(Point, Across) / Depth);
    #declare LowMost = min(LowMost, vdot(Point, Upward) / Depth);
    #declare TopMost = max(TopMost, vdot(Point, Upward) / Depth);
  #end
  #declare Aim = Aim + Distance * ((LeftMost + RightMost) / 2 * Across + (LowMost + TopMost) / 2 * Upward);
  FitDistance()
#end

camera {
  location Aim - Distance * Forward
  look_at Aim
  right x * image_width / image_height
  angle ViewAngle
}

light_source { Aim + BoxSize * <1.5, 2.2, -1.3> rgb 1.1 }
light_source { Aim - Distance * Forward rgb 0.35 shadowless }

sky_sphere {
  pigment {
    gradient y
    color_map { [0 rgb <0.85, 0.9, 1.0>] [1 rgb <0.25, 0.45, 0.8>] }
  }
}

// A tiled floor under the structure, its tiles a fifth of the box's size.
plane {
  y, BoxLow.y - BoxSize * 1e-4
  pigment { checker rgb <0.75, 0.75, 0.72> rgb <0.55, 0.55, 0.52> scale BoxSize / 5 }
  finish { ambient 0.1 diffuse 0.8 }
}

// Each union is placed only when the file declares it.
#ifdef (VimoLinks)
  object {
    VimoLinks
    texture {
      pigment { rgb <0.85, 0.6, 0.2> }
      finish { ambient 0.1 diffuse 0.6 specular 0.6 roughness 0.02 metallic }
    }
  }
#end

#ifdef (VimoNodes)
  object {
    VimoNodes
    texture {
      pigment { rgb <0.75, 0.1, 0.08> }
      finish { ambient 0.1 diffuse 0.7 phong 0.8 phong_size 60 }
    }
  }
#end

#ifdef (VimoPanes)
  object {
    VimoPanes
    texture {
      pigment { rgbf <0.55, 0.8, 0.95, 0.55> }
      finish { ambient 0.15 diffuse 0.5 specular 0.4 roughness 0.01 }
    }
  }
#end
