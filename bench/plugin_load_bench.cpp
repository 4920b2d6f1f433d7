// Loading a plug-in folder, as each decode helper does before it is given a
// file: our plug-ins as the bundle has them, and a folder of 500 (copies of
// ours under other names, so each is a library of its own to map and link).
// The goal: under a second for 500.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "in_process_host.h"

namespace {

// The build's list of our plug-ins.
const QStringList& Ours() {
  static const QStringList ours = QString(PIGMORA_SPI_PLUGINS).split(',');
  return ours;
}

// A folder of n plug-ins, made once per size.
QString Folder(int n) {
  static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
  auto& dir = folders[n];
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    for (int i = 0; i < n; ++i) {
      const QString from = QString(PIGMORA_SPI_DIR "/%1.spi").arg(Ours()[i % Ours().size()]);
      QFile::copy(from, dir->filePath(QString("p%1.spi").arg(i, 3, 10, QChar('0'))));
    }
  }
  return dir->path();
}

void BM_LoadPlugins(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const QString folder = Folder(n);
  for (auto _ : state) {
    auto host = std::make_unique<pigmora::test::InProcessHost>();
    host->LoadPlugins(folder);
    int loaded = 0;
    for (const pigmora::TSpi_plugin* p = host->PluginList(); p; p = p->Next.get()) ++loaded;
    if (loaded != n) state.SkipWithError("not every plug-in loaded");
    state.PauseTiming();  // a helper is killed, never unloads them
    host.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LoadPlugins)->Arg(static_cast<int64_t>(Ours().size()))->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
