#include "colour_vision.h"

#include <array>
#include <cstdint>

#include "srgb.h"
#include "user_text.h"

namespace pigmora {

namespace {

using Matrix = std::array<double, 9>;  // row by row, on linear RGB

// Machado, Oliveira & Fernandes (2009), "A Physiologically-based Model for
// Simulation of Color Vision Deficiency", severity 1.0, as their table gives it.
constexpr Matrix kProtanopia = {0.152286,  1.052583,  -0.204868, 0.114503, 0.786281,
                                0.099216,  -0.003882, -0.048116, 1.051998};
constexpr Matrix kDeuteranopia = {0.367322, 0.860646, -0.227968, 0.280085, 0.672501,
                                  0.047413, -0.011820, 0.042940, 0.968881};

// Tritanopia by Brettel, Viénot & Mollon (1997) instead: Machado's model is
// weakest there, with little experimental backing for tritans, while Brettel's
// rests on what unilateral dichromats report (a tritan keeps the hues of 485 nm and
// 660 nm) and is the common reference for the tritan case. Built here on sRGB
// with Smith & Pokorny (1975) cones, the 485 nm and 660 nm colours of the CIE
// 1931 observer and sRGB white as the neutral: one matrix per half-plane,
// picked by the side of the plane through white and the S axis.
constexpr Matrix kTritanopiaA = {1.0135416153,  0.1426823107, -0.1562239260,
                                 -0.0118053648, 0.8756118317, 0.1361935331,
                                 0.0770725345,  0.8120809125, 0.1108465530};
constexpr Matrix kTritanopiaB = {0.9333697629,  0.1999900499, -0.1333598129,
                                 0.0580871806,  0.8256518564, 0.1162609631,
                                 -0.3792281148, 1.1382497342, 0.2409783807};
constexpr std::array<double, 3> kTritanSeparation = {0.0396009507, -0.0283072037, -0.0112937470};

struct Rgb {
  std::uint8_t r, g, b;
};

Rgb Apply(const Matrix& m, const SrgbCodes& t, double r, double g, double b) {
  return {t.Code(m[0] * r + m[1] * g + m[2] * b), t.Code(m[3] * r + m[4] * g + m[5] * b),
          t.Code(m[6] * r + m[7] * g + m[8] * b)};
}

Rgb Simulate(VisionSimulation s, const SrgbCodes& t, std::uint8_t r8, std::uint8_t g8,
             std::uint8_t b8) {
  const double r = t.Linear(r8), g = t.Linear(g8), b = t.Linear(b8);
  switch (s) {
    case VisionSimulation::Off:
      break;
    case VisionSimulation::Protan:
      return Apply(kProtanopia, t, r, g, b);
    case VisionSimulation::Deutan:
      return Apply(kDeuteranopia, t, r, g, b);
    case VisionSimulation::Tritan: {
      const auto& n = kTritanSeparation;
      return Apply(n[0] * r + n[1] * g + n[2] * b >= 0 ? kTritanopiaA : kTritanopiaB, t, r, g, b);
    }
    case VisionSimulation::Achromat: {
      const std::uint8_t grey = t.Code(0.2126 * r + 0.7152 * g + 0.0722 * b);
      return {grey, grey, grey};
    }
  }
  return {r8, g8, b8};
}

}  // namespace

std::string_view VisionSimulationLabel(VisionSimulation s) {
  switch (s) {
    case VisionSimulation::Off:
      break;
    case VisionSimulation::Protan:
      return QT_TRANSLATE_NOOP("Model", "1型");
    case VisionSimulation::Deutan:
      return QT_TRANSLATE_NOOP("Model", "2型");
    case VisionSimulation::Tritan:
      return QT_TRANSLATE_NOOP("Model", "3型");
    case VisionSimulation::Achromat:
      return QT_TRANSLATE_NOOP("Model", "全色盲");
  }
  return {};
}

VisionSimulation NextVisionSimulation(VisionSimulation s) {
  switch (s) {
    case VisionSimulation::Off:
      return VisionSimulation::Protan;
    case VisionSimulation::Protan:
      return VisionSimulation::Deutan;
    case VisionSimulation::Deutan:
      return VisionSimulation::Tritan;
    case VisionSimulation::Tritan:
      return VisionSimulation::Achromat;
    case VisionSimulation::Achromat:
      break;
  }
  return VisionSimulation::Off;
}

DisplayColor SimulateVision(VisionSimulation s, DisplayColor c) {
  const Rgb out = Simulate(s, SrgbCodes::Get(), static_cast<std::uint8_t>(RedOf(c)),
                           static_cast<std::uint8_t>(GreenOf(c)),
                           static_cast<std::uint8_t>(BlueOf(c)));
  return MakeDisplayColor(out.r, out.g, out.b);
}

void SimulateVision(VisionSimulation s, const MutableRgbImageView& picture) {
  if (s == VisionSimulation::Off || picture.bits == nullptr) return;
  const SrgbCodes& t = SrgbCodes::Get();
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* p = picture.bits + static_cast<std::ptrdiff_t>(y) * picture.bytesPerLine;
    for (int x = 0; x < picture.width; ++x, p += 3) {
      const Rgb out = Simulate(s, t, p[0], p[1], p[2]);
      p[0] = out.r;
      p[1] = out.g;
      p[2] = out.b;
    }
  }
}

}  // namespace pigmora
