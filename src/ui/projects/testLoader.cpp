/*
 * Hands the project browser either a fixed pair of strings or the text of `ta`; without a browser
 * both calls do nothing.
 */
#include "ui/projects/testLoader.h"

#include "engine/platform/Resources.h"
#include "ui/projects/UISaving.h"

using Corvane::Designer::UI::UISaving;

void testLoader::test() {
    if (UISaving* saving = UISaving::instance) saving->directLoad("neww", "Interior");
}

void testLoader::directLoad() {
    if (UISaving* saving = UISaving::instance)
        saving->LoadThisJson(engine::Resources::LoadText(ta).value_or(""), "test");
}
