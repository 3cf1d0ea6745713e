/*
 * Builds the text of a POV-Ray scene from a fixed template by plain string substitution.
 * FramingSceneText writes the opening comment, has Replace fill the two markers in a copy of
 * kSceneBody and, given a box, inserts what BoxLines makes of it behind the include line. The
 * framing arithmetic itself is scene language and runs when POV-Ray parses the result, so picture
 * proportions need not be known here. C++ and template meet in three places: the markers, the
 * exact form of the include line, and the names BoxLow and BoxHigh, which must match on both
 * sides.
 */
#include "writers/framing_scene.h"

#include <string>
#include <string_view>

#include "numbers/single_text.h"

namespace varlok {
namespace {

// Everything after the opening comment. @INCLUDE@ stands for the include
// file's name, @NAME@ for the name in front of its unions' names. The scene's
// own names end in none of "Links", "Nodes" and "Panes", so no union can
// collide with them.
constexpr std::string_view kSceneBody = R"(#version 3.7;

global_settings { assumed_gamma 1.0 }

#include "@INCLUDE@"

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
  #ifdef (@NAME@Links) TakeExtent(@NAME@Links) #end
  #ifdef (@NAME@Nodes) TakeExtent(@NAME@Nodes) #end
  #ifdef (@NAME@Panes) TakeExtent(@NAME@Panes) #end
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
#ifdef (@NAME@Links)
  object {
    @NAME@Links
    texture {
      pigment { rgb <0.85, 0.6, 0.2> }
      finish { ambient 0.1 diffuse 0.6 specular 0.6 roughness 0.02 metallic }
    }
  }
#end

#ifdef (@NAME@Nodes)
  object {
    @NAME@Nodes
    texture {
      pigment { rgb <0.75, 0.1, 0.08> }
      finish { ambient 0.1 diffuse 0.7 phong 0.8 phong_size 60 }
    }
  }
#end

#ifdef (@NAME@Panes)
  object {
    @NAME@Panes
    texture {
      pigment { rgbf <0.55, 0.8, 0.95, 0.55> }
      finish { ambient 0.15 diffuse 0.5 specular 0.4 roughness 0.01 }
    }
  }
#end
)";

// Each coordinate as the single nearest it, in the shortest text that reads
// back as that single: the box is measured from singles, and a single's
// precision frames it.
std::string VectorText(const double (&v)[3]) {
  std::string text = "<";
  for (int axis = 0; axis < 3; ++axis) {
    // The separator goes in front of the second and third coordinates only, so none trails before
    // the closing bracket.
    if (axis > 0) text += ", ";
    text += ExactSingleText(static_cast<float>(v[axis]));
  }
  return text + '>';
}

// Both corners have to be declared together: the template tests BoxLow alone before it skips its
// measuring, yet uses BoxHigh straight afterwards. The leading line break sets the block off from
// the include line by a blank line.
std::string BoxLines(const SceneBox& box) {
  return "\n// The box that holds the structure: every node and link end widened by its\n"
         "// radius, and every pane corner.\n"
         "#declare BoxLow = " +
         VectorText(box.low) + ";\n#declare BoxHigh = " + VectorText(box.high) + ";\n";
}

// Replaces each occurrence in place. The marker must not be empty, since an empty one is found at
// every position and the loop would not end.
void Replace(std::string& text, std::string_view marker, std::string_view by) {
  // The search resumes behind the inserted text, so a replacement is not scanned again within the
  // same call. With "@NAME@" found at 10 and "Vimo" put in, 6 characters become 4 and the search
  // goes on from 14.
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size())) {
    text.replace(at, marker.size(), by);
  }
}

}  // namespace

// The names are written in as given. Both file names land in a one-line comment and so must hold
// no line break; includeName also stands between double quotes, and declaredName has to begin an
// identifier of the scene language.
std::string FramingSceneText(std::string_view sceneName, std::string_view includeName,
                             std::string_view declaredName, const std::optional<SceneBox>& box) {
  std::string text = "// The structure of ";
  text += includeName;
  text += ", framed whatever its size and proportions.\n";
  text += "// POV-Ray looks for the include file in the directory it works in:\n";
  text += "// render the scene where both are, for example with\n";
  text += "//   povray +I";
  text += sceneName;
  text += " +W800 +H600 +A\n\n";
  // A copy, as the template is constant. Its FitDistance rests on this: a corner s to the side of
  // Aim and d beyond it is in view while s / (Distance + d) is at most the tangent, so Distance
  // must reach s / tangent - d, and the largest over the corners counts. For s = 3, d = 2 and a
  // tangent of 0.3 that is 8, and 3 / (8 + 2) gives 0.3 again.
  std::string body(kSceneBody);
  Replace(body, "@INCLUDE@", includeName);
  Replace(body, "@NAME@", declaredName);
  // With no box the body stays as it is, and its #ifndef branch measures the unions.
  if (box) {
    // Right after the include: the body's own measuring is then skipped.
    const std::string include = "#include \"" + std::string(includeName) + "\"\n";
    // The line sought holds the real file name, so this has to follow the substitution. Its own
    // line break is counted in, which makes the insertion start on a fresh line: for "a.inc" the
    // line is found at 54 and is 17 long, giving 71.
    const std::size_t after = body.find(include) + include.size();
    body.insert(after, BoxLines(*box));
  }
  // Only comment lines precede the body, so #version remains the scene's first directive.
  return text + body;
}

}  // namespace varlok
