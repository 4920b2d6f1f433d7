// Speed of the contrast check window, offscreen: one step of the red slider on
// the body text with the window open — handler, nine template expansions,
// every ratio, verdict and Lc, and the repaint of both windows processed.
// Goal: 99th percentile under 1 ms. Also with a wallpaper in the preview, where
// the step searches the part in view again for the body text's worst spot, and,
// for comparison on the same machine at the same time, with the window closed.
//
// And of the colour space editor: one step of one of its sliders while it is
// dragged — the OKLCH or HSL values to a colour (gamut mapping past sRGB's
// edge), the scheme, the main window's edits, preview and nine template
// expansions, the editor's controls and chroma track again, and the repaint
// of both windows processed. Goal: 99th percentile under 1 ms.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "Bootstrap.h"
#include "ColourSpaceEditor_src.h"
#include "ContrastCheck_src.h"
#include "MainForm.h"
#include "Widgets.h"
#include "fonts.h"
#include "prompts.h"

namespace {

using pigmora::TMainForm;

pigmora::DecliningPrompts prompts;

void OpenContrastCheck(TMainForm& form) {
  for (QAction* a : form.Controls().ContextMenu->actions())
    if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_K)) a->trigger();
  while (!form.Controls().ContrastWindow || !form.Controls().ContrastWindow->isVisible())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  QCoreApplication::processEvents();
}

// Fills the wallpaper surface with many distinct colours and shows it, as a
// loaded wallpaper is shown.
void ShowNoisyWallpaper(TMainForm& form) {
  QImage& surface = form.Controls().IMG_Wall->Surface();
  std::uint32_t seed = 2024;
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      surface.setPixel(x, y, seed >> 8);
    }
  form.Fields().WallLoaded = 1;
  form.Controls().IMG_Wall->setGeometry(0, 0, 800, 600);
  form.Controls().IMG_Wall->show();
  form.RestorePreviewLayout();
}

enum class Kind { Closed, Open, OpenOverWallpaper };

void SliderStepWithCheck(benchmark::State& state) {
  QTemporaryDir folder;
  pigmora::PigmoraWindows windows = pigmora::CreateWindows(prompts, folder.filePath("pigmora.bin"));
  TMainForm& form = *windows.mainForm;
  form.show();
  QCoreApplication::processEvents();
  const auto kind = static_cast<Kind>(state.range(0));
  if (kind == Kind::OpenOverWallpaper) ShowNoisyWallpaper(form);
  if (kind != Kind::Closed) OpenContrastCheck(form);
  form.Controls().RB_Text->setChecked(true);

  using Clock = std::chrono::steady_clock;
  const auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
  std::vector<double> micros, handler;
  int v = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    v = (v + 1) % 256;
    form.Controls().SLB_R->setValue(v);
    const auto t1 = Clock::now();
    QCoreApplication::processEvents();
    micros.push_back(us(Clock::now() - t0));
    handler.push_back(us(t1 - t0));
  }
  std::sort(micros.begin(), micros.end());
  std::sort(handler.begin(), handler.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["handler_median_us"] = handler[handler.size() / 2];
  state.counters["p95_us"] = micros[micros.size() * 95 / 100];
  state.counters["handler_p99_us"] = handler[handler.size() * 99 / 100];
  const char* labels[] = {"check closed", "check open", "check open, wallpaper in view"};
  state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(SliderStepWithCheck)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

double Percentile(std::vector<double> values, int p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * static_cast<std::size_t>(p) / 100)];
}

// range(0): the slider (0 lightness, 1 chroma, 2 hue); range(1): 0 OKLCH, 1 HSL.
void EditorSliderStep(benchmark::State& state) {
  QTemporaryDir folder;
  pigmora::PigmoraWindows windows = pigmora::CreateWindows(prompts, folder.filePath("pigmora.bin"));
  TMainForm& form = *windows.mainForm;
  form.show();
  form.SetWorkingColour(0x33, 0x99, 0x66);
  for (QAction* a : form.Controls().ContextMenu->actions())
    if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_L)) a->trigger();
  pigmora::TColourSpaceEditor& editor = *form.Controls().ColourEditor;
  while (!editor.isVisible()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  editor.CB_Space->setCurrentIndex(static_cast<int>(state.range(1)));
  QCoreApplication::processEvents();

  QSlider* slider = editor.Sliders[static_cast<std::size_t>(state.range(0))];
  slider->setSliderDown(true);
  using Clock = std::chrono::steady_clock;
  std::vector<double> micros;
  // Back and forth over the whole range: in OKLCH the chroma crosses sRGB's edge each way.
  int v = slider->minimum(), direction = 1;
  const int stride = std::max(1, slider->maximum() / 200);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (v + direction * stride > slider->maximum() || v + direction * stride < slider->minimum()) direction = -direction;
    v += direction * stride;
    slider->setValue(v);
    QCoreApplication::processEvents();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  slider->setSliderDown(false);
  state.counters["median_us"] = Percentile(micros, 50);
  state.counters["p99_us"] = Percentile(micros, 99);
  const char* sliders[2][3] = {{"OKLCH lightness", "OKLCH chroma", "OKLCH hue"}, {"HSL hue", "HSL saturation", "HSL lightness"}};
  state.SetLabel(sliders[state.range(1)][state.range(0)]);
}
BENCHMARK(EditorSliderStep)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  pigmora::PrepareApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
