// A scene for the structure varlok writes with its default base name Vimo:
// put it beside VIMO.INC and render it, for example with
//   povray +Ivimo_scene.pov +Ovimo.png +W640 +H480 +A -D
// It frames structures of the default size (radii and height 5). For another
// base name, change the include and the three names Vimo... below; for another
// size, move the camera.

#version 3.7;

global_settings { assumed_gamma 1.0 }

#include "VIMO.INC"

camera {
  location <10, 6.5, -14>
  look_at <0, 2.4, 0>
  angle 50
}

light_source { <30, 45, -25> rgb 1.1 }
light_source { <-25, 20, -30> rgb 0.35 shadowless }

sky_sphere {
  pigment {
    gradient y
    color_map { [0 rgb <0.85, 0.9, 1.0>] [1 rgb <0.25, 0.45, 0.8>] }
  }
}

// A tiled floor under the structure.
plane {
  y, -0.001
  pigment { checker rgb <0.75, 0.75, 0.72> rgb <0.55, 0.55, 0.52> scale 2 }
  finish { ambient 0.1 diffuse 0.8 }
}

// Each union is placed only when the file declares it: a run with links,
// nodes or panes switched off writes no union for them.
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
