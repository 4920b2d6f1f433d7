// Speed of the colour space editor, offscreen: one step of one of its sliders
// while it is dragged — the OKLCH or HSL values to a colour (gamut mapping
// past sRGB's edge), the scheme, the main window's edits, preview and nine
// template expansions, the editor's controls and chroma track again, and the
// repaint of both windows processed. Goal: 99th percentile under 1 ms.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

#include "Bootstrap.h"
#include "ColourSpaceEditor_src.h"
#include "MainForm.h"
#include "prompts.h"

namespace {

using pigmora::TMainForm;

pigmora::DecliningPrompts prompts;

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
