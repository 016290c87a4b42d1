#pragma once

#include "app/SettingsStore.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

class QMenu;

namespace quelmo {

class ResultListView;

// "起名记录": the names whose details the user opened from a generated
// list. The list is written to the settings file ("名字记录") at every
// change, so that a crash or a power cut loses none of them.
class KeptNamesPage : public QWidget {
    Q_OBJECT
public:
    // The settings file and section the list is kept in; menu is the pop-up
    // "记录列表菜单" shown on a right-click in the list.
    KeptNamesPage(std::string settingsPath, std::string gbkSection, QMenu* menu, QWidget* parent = nullptr);

    ResultListView* list() const { return list_; }

    // Fills the list from the stored value, numbered 1..n: at most
    // SettingsStore::maxKeptNames of them. False when the value held more.
    bool restore(const std::string& storedValue);
    // The rows, columns 1 to 7 in GBK as the list shows them (encodeKeptNames
    // stores their line breaks as blanks).
    std::vector<KeptNameRecord> records() const;
    // Adds family name + given name unless the list holds it already; the
    // columns 2 to 7 come from the source row. Saved at once. A full list
    // (SettingsStore::maxKeptNames, what a start reads back) takes no more:
    // saveFailed says so.
    void keep(const QStringList& sourceRow, const QString& familyName, const QString& givenName);
    // "删除记录": removes the selected row and numbers the rest 1..n. Saved.
    void deleteSelected();
    // Writes the list to the settings file; false when that failed.
    bool save() const;

signals:
    // A keep or a delete could not be written to the settings file: the
    // list shown is not what the next start will show. repeated: the save
    // before this one failed too.
    void saveFailed(const QString& message, bool repeated);

private:
    // Saves after a change and reports a failure.
    void saveChange();

    bool lastSaveFailed_ = false;
    std::string settingsPath_;
    std::string section_;
    ResultListView* list_ = nullptr;
};

} // namespace quelmo
