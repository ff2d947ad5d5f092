#pragma once
// The language of the platform's own texts: what Qt's widgets say (the photo library's
// file dialog, its buttons and columns) and the picker's own labels. They follow the
// interface: simplified Chinese, or traditional when the application says so. Qt's
// translations come from its translations folder; without them Qt's widgets speak
// English and the application carries on. Main thread.

#include <QString>

namespace platform::SystemLanguage {

enum class Script { Simplified, Traditional };

// Shows Qt's own texts in `script` from now on, replacing the translation in use: Qt's
// "qtbase_zh_CN" or "qtbase_zh_TW" from `folder` (Qt's translations folder when empty).
// False when that file is missing or unreadable; the translation in use then stays.
bool useChinese(Script script, const QString &folder = QString());
// The script last asked for; simplified until then.
Script script();

} // namespace platform::SystemLanguage
