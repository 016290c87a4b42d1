#pragma once

#include "generation/GenerationRequest.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QGridLayout;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace quelmo {

class HtmlPageView;
class NameDatabase;
class ResultListView;

// The poetry page (诗词起名): choose a poet and one of the poet's Tang
// poems, read it, turn its characters into check boxes, tick the ones the
// name may use; the poetry run then forms names from the ticked ones and
// lists them on the third inner page.
class PoetryPage : public QWidget {
    Q_OBJECT
public:
    using MessageFunction = std::function<void(const QString& text)>;

    // database may be null: the lists then stay empty.
    PoetryPage(NameDatabase* database, QString programDirectory, MessageFunction message, QWidget* parent = nullptr);

    // The start action in the poetry mode: the poet list refilled, the first
    // poet selected and its poems listed, the first poem shown.
    void showPoets();
    // The poems of the poet in this row of the poet list, in table order.
    void selectPoet(int row);
    // The poem of this row of the poem list, in the poem pane.
    void selectPoem(int row);
    // "使用此诗词": one box per Chinese character of the selected poem.
    void usePoem();
    void tickAll();
    void invertTicks();
    void clearTicks();

    // What the poetry run reads: every box in poem order with its tick.
    std::vector<PoemChar> poemChars() const;

    QTabWidget* innerTabs() const { return inner_; }
    // The inner pages a run leads to: the poem choice ("选取诗词") when the
    // mode is started, the formed names ("生成名字") when the run begins.
    void showPoemChoice();
    void showFormedNames();
    // "生成" and the list of the names the poetry run forms.
    QPushButton* generateButton() const { return generate_; }
    ResultListView* namesList() const { return names_; }
    ResultListView* poetList() const { return poets_; }
    ResultListView* poemList() const { return poems_; }
    HtmlPageView* poemPane() const { return pane_; }
    QScrollArea* charArea() const { return charArea_; }
    const std::vector<QCheckBox*>& poemCharBoxes() const { return boxes_; }
    // The row id of the poem shown in the pane, 0 when none.
    int shownPoemId() const { return shownPoem_; }

private:
    // The poem Id of a row of the poem list, 0 for none.
    int poemIdAt(int row) const;

    NameDatabase* database_;
    QString programDirectory_;
    MessageFunction message_;
    QTabWidget* inner_ = nullptr;
    ResultListView* poets_ = nullptr;
    ResultListView* poems_ = nullptr;
    HtmlPageView* pane_ = nullptr;
    QScrollArea* charArea_ = nullptr;
    QPushButton* generate_ = nullptr;
    ResultListView* names_ = nullptr;
    QFrame* charFrame_ = nullptr;
    QGridLayout* charGrid_ = nullptr;
    std::vector<int> poemIds_; // parallel to the poem list's rows
    std::vector<QCheckBox*> boxes_;
    int shownPoem_ = 0;
    bool filling_ = false;
};

} // namespace quelmo
