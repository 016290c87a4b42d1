#include "app/ui/html/HtmlPageView.h"

#include "app/ui/common/QtGbk.h"

#include <QFile>
#include <QFileInfo>

namespace quelmo {

HtmlPageView::HtmlPageView(QWidget* parent) : QTextBrowser(parent)
{
    // The pages are the program's own: no "copy link" or "view source" menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

void HtmlPageView::showPage(const std::string& gbkPage, const QUrl& baseUrl)
{
    if (!entries_.empty())
        entries_.resize(current_ + 1);
    entries_.push_back({gbkPage, baseUrl});
    current_ = entries_.size() - 1;
    display(entries_[current_]);
}

void HtmlPageView::display(const Entry& entry)
{
    document()->setBaseUrl(entry.baseUrl);
    setHtml(fromGbk(entry.bytes));
    emit pageChanged();
}

void HtmlPageView::goHome()
{
    if (entries_.empty() || current_ == 0)
        return;
    // Home is a move like any link: the pages after it stay reachable.
    current_ = 0;
    display(entries_[current_]);
}

void HtmlPageView::goBack()
{
    if (!canGoBack())
        return;
    --current_;
    display(entries_[current_]);
}

void HtmlPageView::goForward()
{
    if (!canGoForward())
        return;
    ++current_;
    display(entries_[current_]);
}

std::string HtmlPageView::currentPageBytes() const
{
    return entries_.empty() ? std::string() : entries_[current_].bytes;
}

QUrl HtmlPageView::currentBaseUrl() const
{
    return entries_.empty() ? QUrl() : entries_[current_].baseUrl;
}

void HtmlPageView::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    // An anchor of the page shown: no new page, no history entry.
    if (name.isRelative() && name.path().isEmpty() && name.hasFragment()) {
        scrollToAnchor(name.fragment());
        return;
    }
    // A link on a shown page: resolve it against the page's own location.
    // Only the program's own pages are followed, the files beside the page
    // shown; a link anywhere else (another folder, another scheme) is
    // ignored, whatever text a page may have been given.
    Q_UNUSED(type);
    const QUrl base = document()->baseUrl();
    const QUrl target = base.resolved(name);
    if (!target.isLocalFile() || !base.isLocalFile())
        return;
    if (QFileInfo(target.toLocalFile()).absolutePath() != QFileInfo(base.toLocalFile()).absolutePath())
        return;
    QFile file(target.toLocalFile());
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        showPage(std::string(bytes.constData(), size_t(bytes.size())), target);
    }
}

} // namespace quelmo
