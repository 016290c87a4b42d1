#pragma once

class QCoreApplication;

namespace quelmo {

// Loads Qt's own Chinese translations, so that the toolkit's standard texts
// (the 确定 and 取消 of message boxes, the file and print dialogs) speak the
// program's language whatever the user's locale. Returns false when they are
// not installed (Debian qt6-translations-l10n); the texts then stay English.
bool installChineseTranslations(QCoreApplication& app);

} // namespace quelmo
