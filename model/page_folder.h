#pragma once
// Where pages for the user's browser are written: a folder only this user can
// enter, with one fresh folder per page, and no pile of pages from earlier runs.
#include <string>

#include "user_text.h"

namespace pigmora {

// A folder that could not be made or is not ours, with a message for the user.
class PageFolderError : public UserError {
 public:
  using UserError::UserError;
};

// parent/name as a folder that only this user can enter: made with mode 0700
// when it is missing. An existing one is taken only when it is a folder (not a
// link to one) owned by this user, and then made 0700, since anyone who could
// enter it could change a page before the browser reads it. Throws
// PageFolderError otherwise.
std::string PrivateFolder(const std::string& parent, const std::string& name);

// A new empty folder "page-XXXXXX" (mode 0700) inside `base`, made after every
// other page folder there has been removed but `keep`: the page this run wrote
// last, which the browser may still be loading. Pass an empty `keep` for none.
// What cannot be removed stays, so an old page never stops a new one. Throws
// PageFolderError when the new folder cannot be made.
std::string NewPageFolder(const std::string& base, const std::string& keep);

}  // namespace pigmora
