/*
 * Builds the folder question as a FileRequest, leaving its filter in the pipe-separated form that
 * ToQtFilter converts when SystemPrompts shows the dialog.
 */
#include "plugin_prompt.h"

#include <QCoreApplication>

namespace pigmora {

FileRequest PluginFolderRequest(const QString& startFolder) {
  FileRequest request;
  request.title = QCoreApplication::translate("pigmora::PluginPrompt", "SUSIEﾌﾟﾗｸﾞｲﾝﾌｧｲﾙのあるﾃﾞｨﾚｸﾄﾘを指定");
  request.filter = QCoreApplication::translate("pigmora::PluginPrompt", "SUSIEﾌﾟﾗｸﾞｲﾝ(*.SPI)|*.SPI");
  request.directory = startFolder;
  return request;
}

}  // namespace pigmora
