// Speed and memory of the main window, offscreen, against a plain QWidget of
// the same size shown the same way in the same run:
//   start-up     a fresh process, from main() to the first paint of a TMainForm
//                built with a full settings file, against the same for the plain
//                widget (medians of alternating runs); also the same warm, in
//                one process, as Google Benchmark cases
//   memory       resident memory of those fresh processes at their first paint
//   slider step  one red-slider step with the cell background selected: handler,
//                nine template expansions, preview repaint processed
//   preview      the preview box drawn whole over a scrolled 800 x 600 wallpaper,
//                without and with each colour-vision simulation (the simulated
//                wallpaper kept from the first drawing, as between scroll steps)
//
//   main_window_bench [SETTINGS_FILE] [benchmark flags]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "MainForm.h"
#include "Bootstrap.h"
#include "Widgets.h"
#include "fonts.h"
#include "prompts.h"

namespace {

using pigmora::TMainForm;

pigmora::DecliningPrompts prompts;
QTemporaryDir* folder;
QString settingsFile = PIGMORA_FIXTURES "/settings/full.DAT";

QString ProgramPath() { return folder->filePath("pigmora.bin"); }

void WriteFullSettings() {
  QFile::remove(folder->filePath("pigmora.DAT"));
  QFile::copy(settingsFile, folder->filePath("pigmora.DAT"));
}

// Notes the window's first paint.
class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

void ShowUntilPainted(QWidget& w) {
  PaintWatch watch;
  w.installEventFilter(&watch);
  w.show();
  while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  w.removeEventFilter(&watch);
}

double seconds_main = 0, seconds_empty = 0;

void BM_StartMainForm(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    pigmora::PigmoraWindows windows = pigmora::CreateWindows(prompts, ProgramPath());
    ShowUntilPainted(*windows.mainForm);
    seconds_main += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    windows = pigmora::PigmoraWindows();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  seconds_main /= static_cast<double>(state.iterations());
}

void BM_StartEmptyWidget(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto w = std::make_unique<QWidget>();
    w->setFixedSize(478, 314);
    ShowUntilPainted(*w);
    seconds_empty += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    w.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  seconds_empty /= static_cast<double>(state.iterations());
}

void BM_SliderStepSelBack(benchmark::State& state) {
  pigmora::PigmoraWindows windows = pigmora::CreateWindows(prompts, ProgramPath());
  TMainForm& form = *windows.mainForm;
  ShowUntilPainted(form);
  form.Controls().RB_SelBack->setChecked(true);
  std::vector<double> micros;
  int v = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    v = (v + 1) % 256;
    form.Controls().SLB_R->setValue(v);
    QCoreApplication::processEvents();
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_PreviewRepaint(benchmark::State& state) {
  const auto simulation = static_cast<pigmora::VisionSimulation>(state.range(0));
  pigmora::PigmoraWindows windows = pigmora::CreateWindows(prompts, ProgramPath());
  TMainForm& form = *windows.mainForm;
  ShowUntilPainted(form);
  QImage& surface = form.Controls().IMG_Wall->Surface();
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x)
      surface.setPixel(x, y, QRandomGenerator::global()->generate() | 0xFF000000u);
  form.Controls().IMG_Wall->setGeometry(0, 0, 800, 600);
  form.Controls().IMG_Wall->show();
  form.RestorePreviewLayout();
  QCoreApplication::processEvents();
  form.Controls().SCB_Wall->horizontalScrollBar()->setValue(300);
  form.Controls().SCB_Wall->verticalScrollBar()->setValue(200);
  form.SetVisionSimulation(simulation);
  QCoreApplication::processEvents();
  for (auto _ : state) benchmark::DoNotOptimize(form.Controls().SCB_Wall->viewport()->grab());
  state.SetLabel(simulation == pigmora::VisionSimulation::Off
                     ? "off"
                     : std::string(pigmora::VisionSimulationLabel(simulation)));
}

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

BENCHMARK(BM_StartEmptyWidget)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_StartMainForm)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SliderStepSelBack)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_PreviewRepaint)
    ->DenseRange(static_cast<int>(pigmora::VisionSimulation::Off),
                 static_cast<int>(pigmora::VisionSimulation::Achromat))
    ->Unit(benchmark::kMicrosecond);


// A fresh process: "ms KiB" from main() to the first paint of one window.
enum class Window { Main, Plain, PlainWithText };

int RunChild(const std::chrono::steady_clock::time_point t0, Window kind, int argc, char** argv) {
  QApplication app(argc, argv);
  pigmora::PrepareApplication();
  QTemporaryDir dir;
  folder = &dir;
  WriteFullSettings();
  std::unique_ptr<QWidget> w;
  pigmora::PigmoraWindows windows;
  if (kind == Window::Main) {
    windows = pigmora::CreateWindows(prompts, ProgramPath());
    w = std::move(windows.mainForm);
  } else {
    w = std::make_unique<QWidget>();
    w->setFixedSize(478, 314);
    if (kind == Window::PlainWithText) {
      w->setFont(pigmora::PixelFont(pigmora::kPGothic, 12));
      (new QLabel("表示", w.get()))->move(8, 8);
    }
  }
  ShowUntilPainted(*w);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%f %ld\n", ms, ResidentKiB());
  return 0;
}

struct ColdRun {
  double ms = 0;
  long kib = 0;
};

ColdRun RunFresh(const char* self, const char* mode) {
  const std::string command = std::string(self) + " " + mode + " '" + settingsFile.toStdString() + "'";
  ColdRun run;
  if (FILE* p = popen(command.c_str(), "r")) {
    if (std::fscanf(p, "%lf %ld", &run.ms, &run.kib) != 2) run = {};
    pclose(p);
  }
  return run;
}

template <typename T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const auto t0 = std::chrono::steady_clock::now();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 3 && std::string(argv[1]).starts_with("--child-")) {
    settingsFile = QString::fromLocal8Bit(argv[2]);
    const std::string kind = argv[1];
    return RunChild(t0,
                    kind == "--child-main"    ? Window::Main
                    : kind == "--child-plain" ? Window::Plain
                                              : Window::PlainWithText,
                    1, argv);
  }
  if (argc >= 2 && argv[1][0] != '-') {
    settingsFile = QString::fromLocal8Bit(argv[1]);
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
  }

  std::vector<double> mainMs, emptyMs, textMs;
  std::vector<long> mainKiB, emptyKiB, textKiB;
  for (int i = 0; i < 15; ++i) {
    const ColdRun e = RunFresh(argv[0], "--child-plain");
    const ColdRun t = RunFresh(argv[0], "--child-text");
    const ColdRun m = RunFresh(argv[0], "--child-main");
    emptyMs.push_back(e.ms), emptyKiB.push_back(e.kib);
    textMs.push_back(t.ms), textKiB.push_back(t.kib);
    mainMs.push_back(m.ms), mainKiB.push_back(m.kib);
  }

  QApplication app(argc, argv);
  pigmora::RegisterFontSubstitutions();
  QTemporaryDir dir;
  folder = &dir;
  WriteFullSettings();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("settings file: %s\n", qPrintable(settingsFile));
  std::printf("start-up, fresh process to first paint: main window %.1f ms, plain widget %.1f ms, ratio %.2f (goal <= 1.5)\n",
              Median(mainMs), Median(emptyMs), Median(mainMs) / Median(emptyMs));
  std::printf("  reference, plain widget showing one Japanese label: %.1f ms, %ld KiB\n",
              Median(textMs), Median(textKiB));
  std::printf("start-up, warm: main window %.2f ms, plain widget %.3f ms\n", seconds_main * 1e3,
              seconds_empty * 1e3);
  std::printf("memory at first paint: main window %ld KiB, plain widget %ld KiB, ratio %.2f (goal <= 1.3)\n",
              Median(mainKiB), Median(emptyKiB),
              static_cast<double>(Median(mainKiB)) / static_cast<double>(Median(emptyKiB)));
  return 0;
}
