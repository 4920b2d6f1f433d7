#pragma once
// The plug-in host's rules run inside this process, for the tests and the
// fuzz targets: plug-ins listed as the program's host lists them, loaded,
// asked and called here the way the decode helper does it (loaded_plugins.h),
// and their bitmaps made pictures here. The program never loads a plug-in
// into itself; this host lets a test see the list, the plug-in chosen and
// every call, and lets a fuzzer run thousands of files without a process
// each.
#include <QImage>
#include <QString>
#include <memory>

#include "loaded_plugins.h"

namespace pigmora::test {

class InProcessHost {
 public:
  explicit InProcessHost(SpiMemory& memory = SpiMemory::Default());
  InProcessHost(const InProcessHost&) = delete;
  InProcessHost& operator=(const InProcessHost&) = delete;
  ~InProcessHost();

  // Lists the folder and loads its plug-ins at once.
  void LoadPlugins(const QString& directory);
  bool SelectFile(const QString& path);
  bool DecodePicture();
  void ReleasePicture() { decoded_.reset(); }
  const QImage* DecodedPicture() const { return decoded_.get(); }

  const QString& SourcePath() const { return sourcePath_; }
  const QString& SourceExt() const { return sourceExt_; }
  const TSpi_plugin* PluginList() const { return pluginList_.get(); }
  const TSpi_plugin* CurrentPlugin() const { return currentPlugin_; }

 private:
  SpiMemory& memory_;
  QString sourcePath_, sourceExt_;
  std::unique_ptr<TSpi_plugin> pluginList_;
  TSpi_plugin* currentPlugin_ = nullptr;
  std::unique_ptr<QImage> decoded_;
};

}  // namespace pigmora::test
