#pragma once

#include "app/ui/html/PageDialogs.h"

#include <QMainWindow>
#include <QString>

#include <string>
#include <vector>

namespace quelmo {

class HtmlPageToolBar;
class HtmlPageView;
class NameDatabase;
class ResultListView;

// "文章阅读窗口": the titles of one article category on the left, the chosen
// article on the right, the page toolbar above. One window serves every
// category: choosing another category replaces its caption, list and page.
class ArticleWindow : public QMainWindow {
    Q_OBJECT
public:
    ArticleWindow(NameDatabase* database, QString programDirectory, QWidget* owner);

    // The action of every article menu item: the window `existing` (null
    // when none is open) or a new one owned by `owner`, showing the category
    // of the table (without "ND_") with its first article. Returns the
    // window shown.
    static ArticleWindow* openCategory(ArticleWindow* existing, QWidget* owner, NameDatabase* database,
                                       const QString& programDirectory, const QString& table,
                                       const QString& category);

    // Fills the list with the category's titles and shows the first article.
    void showCategory(const QString& table, const QString& category);
    // Shows the article of this row of the list.
    void showArticle(int row);

    // The table of the category shown, without "ND_".
    QString articleTable() const { return table_; }
    ResultListView* titleList() const { return titles_; }
    HtmlPageView* pageView() const { return view_; }
    HtmlPageToolBar* toolBar() const { return toolBar_; }
    // The article shown, 0 when none.
    int shownArticleId() const { return shownId_; }
    // The dialogs of "导出" and "打印" (tests answer them themselves).
    void setPageDialogs(PageDialogs dialogs) { dialogs_ = std::move(dialogs); }

private:
    NameDatabase* database_;
    QString programDirectory_;
    PageDialogs dialogs_;
    QString table_;
    std::vector<int> ids_; // parallel to the list's rows
    int shownId_ = 0;
    bool filling_ = false;
    HtmlPageToolBar* toolBar_ = nullptr;
    ResultListView* titles_ = nullptr;
    HtmlPageView* view_ = nullptr;
};

} // namespace quelmo
