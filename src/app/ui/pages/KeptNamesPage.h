#pragma once

#include "app/KeptNames.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>

class QMenu;

namespace quelmo {

class KeptNamesModel;
class ResultListView;

// "起名记录": the names whose details the user opened from a generated
// list. The list shows a KeptNames through its model; it is written to the
// settings file ("名字记录") at every change, so that a crash or a power cut
// loses none of them.
class KeptNamesPage : public QWidget {
    Q_OBJECT
public:
    // The settings file and section the list is kept in; menu is the pop-up
    // "记录列表菜单" shown on a right-click in the list.
    KeptNamesPage(std::string settingsPath, std::string gbkSection, QMenu* menu, QWidget* parent = nullptr);

    ResultListView* list() const { return list_; }

    // Shows the names (as read from the settings file) instead of the list.
    void restore(KeptNames names);
    // The list as it stands.
    const KeptNames& names() const;
    // Adds family name + given name unless the list holds it already; the
    // columns 2 to 7 come from the source row. Saved at once. A full list
    // (KeptNames::maxNames, what a start reads back) takes no more:
    // saveFailed says so.
    void keep(const QStringList& sourceRow, const QString& familyName, const QString& givenName);
    // "删除记录": removes the selected row; the rows after it are numbered
    // anew. Saved.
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
    KeptNamesModel* model_ = nullptr;
    ResultListView* list_ = nullptr;
};

} // namespace quelmo
