#pragma once

#include <string>

namespace engine {

// The application's private storage folder: the --data-dir override, else VEXLO_DATA_DIR, else
// $XDG_DATA_HOME/vexlo, else ~/.local/share/vexlo. Created when first asked for.
class Storage {
  public:
    static std::string PersistentDataPath();
    static void SetOverride(const std::string& dir);
    static void ClearOverride();
};

}  // namespace engine
