#include "plugin_prompt.h"

namespace pigmora {

FileRequest PluginFolderRequest(const QString& startFolder) {
  FileRequest request;
  request.title = "SUSIEﾌﾟﾗｸﾞｲﾝﾌｧｲﾙのあるﾃﾞｨﾚｸﾄﾘを指定";
  request.filter = "SUSIEﾌﾟﾗｸﾞｲﾝ(*.SPI)|*.SPI";
  request.directory = startFolder;
  return request;
}

}  // namespace pigmora
