#pragma once

namespace quelmo {

// The commands of the main window's toolbar and its "操作菜单[&C]" menu. The
// values are the toolbar buttons' positions counting the separators between
// them, as the toolbar reports a click.
enum class MainCommand { Mode = 0, BirthChart = 2, Scoring = 4, KeptNames = 6, Dictionary = 8 };

} // namespace quelmo
