#pragma once
// How colours look to a reader with a colour-vision deficiency, for drawing the
// preview: the stored colours never pass through here.
#include <string_view>

#include "colour.h"
#include "rgb_image.h"

namespace pigmora {

enum class VisionSimulation { Off, Protan, Deutan, Tritan, Achromat };

// "1型", "2型", "3型", "全色盲"; empty for Off, which shows no marker.
std::string_view VisionSimulationLabel(VisionSimulation s);
// Off → 1型 → 2型 → 3型 → 全色盲 → Off.
VisionSimulation NextVisionSimulation(VisionSimulation s);

// The colour as seen with the deficiency, computed in linear light and
// rounded to the nearest 8-bit sRGB value.
DisplayColor SimulateVision(VisionSimulation s, DisplayColor c);
// The same for every pixel of a picture, in place.
void SimulateVision(VisionSimulation s, const MutableRgbImageView& picture);

}  // namespace pigmora
