// The settings page: music, sounds, language and clearing the saved data.
#pragma once

#include "app/view/pages/page_registry.h"

namespace chipfall {

/// The "Settings" page.
PageEntry SettingsPage();

}  // namespace chipfall
