#include "app/ui/reading/ArticleWindow.h"
#include "app/ui/common/WindowPlacement.h"

#include "app/ui/common/QtGbk.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/shell/ShellIcons.h"
#include "app/ui/html/HtmlPageToolBar.h"
#include "app/ui/html/HtmlPageView.h"
#include "app/ui/reading/GbkPage.h"
#include "reading/Articles.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace quelmo {

ArticleWindow::ArticleWindow(NameDatabase* database, QString programDirectory, QWidget* owner)
    : QMainWindow(owner, Qt::Window), database_(database), programDirectory_(std::move(programDirectory))
{
    setObjectName(QStringLiteral("文章阅读窗口"));
    resize(876, 534);

    // The toolbar asks the window's dialogs at the moment of the click, so
    // that setPageDialogs takes effect on a window already built.
    PageDialogs forward;
    forward.saveFileName = [this](QWidget* parent, const QString& suggested) {
        return dialogs_.askSaveFileName(parent, suggested);
    };
    forward.choosePrinter = [this](QWidget* parent, QPrinter& printer) { return dialogs_.askPrinter(parent, printer); };
    forward.showMessage = [this](QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
        dialogs_.message(parent, icon, title, text);
    };
    toolBar_ = new HtmlPageToolBar([this] { return view_; }, forward, this);
    addToolBar(toolBar_);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* panes = new QHBoxLayout;
    titles_ = new ResultListView(new ResultListModel({{QStringLiteral("文章标题[点击阅读]"), 210}}, listRowIcon()),
                                 QStringLiteral("超级列表框_文章列表"), body);
    titles_->setFixedWidth(232);
    view_ = new HtmlPageView(body);
    view_->setObjectName(QStringLiteral("浏览框_文章"));
    panes->addWidget(titles_);
    panes->addWidget(view_, 1);
    layout->addLayout(panes, 1);
    setCentralWidget(body);
    statusBar();

    connect(titles_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!filling_ && current.isValid())
                    showArticle(current.row());
            });
}

ArticleWindow* ArticleWindow::openCategory(ArticleWindow* existing, QWidget* owner, NameDatabase* database,
                                           const QString& programDirectory, const QString& table,
                                           const QString& category)
{
    ArticleWindow* window = existing;
    if (!window) {
        window = new ArticleWindow(database, programDirectory, owner);
        // Closing ends the window; the next menu choice makes a new one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        placeOver(window, owner);
    }
    window->showCategory(table, category);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void ArticleWindow::showCategory(const QString& table, const QString& category)
{
    setWindowTitle(category);
    table_ = table;
    ids_.clear();
    shownId_ = 0;
    ResultListModel* model = titles_->resultModel();
    filling_ = true;
    model->clear();
    QList<QStringList> rows;
    if (database_) {
        for (const ArticleTitle& a : queryArticles(*database_, toGbk(table), toGbk(category))) {
            ids_.push_back(a.id);
            rows.append({fromGbk(a.title)});
        }
    }
    model->appendRows(rows);
    if (!rows.isEmpty())
        titles_->selectRow(0);
    filling_ = false;
    if (rows.isEmpty()) {
        view_->clear();
        statusBar()->showMessage(QStringLiteral("本类暂无文章"));
        return;
    }
    statusBar()->showMessage(QStringLiteral("共 %1 篇文章").arg(rows.size()));
    showArticle(0);
}

void ArticleWindow::showArticle(int row)
{
    if (row < 0 || size_t(row) >= ids_.size() || !database_)
        return;
    const Article article = queryArticle(*database_, toGbk(table_), ids_[size_t(row)]);
    if (!article.found())
        return;
    showGbkPage(view_, programDirectory_, buildArticlePage(article.title, article.body));
    shownId_ = article.id;
}

} // namespace quelmo
