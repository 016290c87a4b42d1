#pragma once

#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace quelmo {

class ResultListView;

// The pieces every page of the main window is made of.

// A page's rows stacked in a column with the same narrow margins.
QVBoxLayout* pageColumn(QWidget* page);
// A button with its control name.
QPushButton* namedButton(const QString& caption, const QString& controlName, QWidget* parent = nullptr);
// "只用常用好字" of the pages that draw on the built-in pools, ticked; page
// is 高分, 超吉, 小名 or 经典 (the end of its control name 选择框_常用好字_…).
QCheckBox* goodCharsBox(const char* page, QWidget* parent);
// A Chinese-name result list (the eight columns) or the English one.
ResultListView* newResultList(const QString& controlName, bool english = false);
// A list under its caption ("姓名列表(双击姓名可查看详细解释)" ...).
QGroupBox* resultGroup(const QString& caption, QWidget* view);
// The caption of the Chinese-name lists.
QString nameListCaption();
// Makes a text box wide enough for `characters` Chinese characters in its
// font (a family name of up to four, 司马相如; a given name of two), and
// not much wider.
void fitChineseText(QLineEdit* box, int characters);

} // namespace quelmo
