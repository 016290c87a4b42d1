#include "app/ui/details/NameDetailWindow.h"
#include "app/ui/common/WindowPlacement.h"

#include "app/ui/common/QtGbk.h"
#include "app/ui/html/HtmlPageView.h"
#include "numerology/CharPage.h"
#include "numerology/NameReport.h"

#include <QTabWidget>
#include <QUrl>

namespace quelmo {

NameDetailWindow::NameDetailWindow(const PageDialogs& dialogs, QWidget* owner) : PageWindow(dialogs, owner)
{
    setObjectName(QStringLiteral("姓名详细解释窗口"));
    setWindowTitle(QStringLiteral("姓名详细解释"));
    resize(876, 534);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("选择夹_详细解释"));
    for (int i = 0; i < 6; ++i) {
        views_[size_t(i)] = new HtmlPageView(tabs_);
        views_[size_t(i)]->setObjectName(QStringLiteral("浏览框_%1").arg(i));
        tabs_->addTab(views_[size_t(i)], i == 0 ? QStringLiteral("姓名详细解释") : QString());
        // Only the tabs the opener fills are shown.
        tabs_->setTabVisible(i, i == 0);
    }
    setBody(tabs_);
}

HtmlPageView* NameDetailWindow::currentView() const
{
    return qobject_cast<HtmlPageView*>(tabs_->currentWidget());
}

NameDetailWindow* NameDetailWindow::open(NameDatabase& db, const QString& dataDirectory, const ListedName& name,
                                         const QString& shownName, const PageDialogs& dialogs, QWidget* owner,
                                         const ChartWish* wish)
{
    const std::string dir = dataDirectory.toStdString();
    auto fileUrl = [](const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); };

    auto* window = new NameDetailWindow(dialogs, owner);
    window->setWindowTitle(shownName + QStringLiteral("姓名详细解释"));

    // The report: an empty part is refused by the engine, and the tab then
    // stays empty (the file keeps what it held).
    const std::string reportPath = dir + "/temp.html";
    if (std::optional<BuiltReport> report = buildNameReportPage(db, name.familyName, name.givenName, reportPath, wish))
        window->views_[0]->showPage(report->page, fileUrl(reportPath));

    const std::vector<std::string> chars = detailPageChars(name);
    for (size_t i = 0; i < chars.size(); ++i) {
        const int tab = int(i) + 1;
        const WrittenPage page = writeCharPage(db, chars[i], tab, dir);
        window->views_[size_t(tab)]->showPage(page.page, fileUrl(page.path));
        window->tabs_->setTabText(tab, fromGbk(chars[i]));
        window->tabs_->setTabVisible(tab, true);
    }
    const WrittenPage surname = writeSurnamePage(db, name.familyName, dir);
    window->views_[SurnameTab]->showPage(surname.page, fileUrl(surname.path));
    window->tabs_->setTabText(SurnameTab, QStringLiteral("姓氏起源"));
    window->tabs_->setTabVisible(SurnameTab, true);

    placeOver(window, owner);
    window->show();
    window->raise();
    return window;
}

} // namespace quelmo
