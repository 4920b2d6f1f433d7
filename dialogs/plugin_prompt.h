#pragma once
// The question for the image plug-ins' folder, asked at the first start and
// from the settings dialog's browse button: the user picks any plug-in file,
// and its folder is taken.
#include <QString>

#include "prompts.h"

namespace pigmora {

FileRequest PluginFolderRequest(const QString& startFolder);

}  // namespace pigmora
