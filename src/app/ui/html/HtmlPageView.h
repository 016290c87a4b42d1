#pragma once

#include <QTextBrowser>
#include <QUrl>

#include <string>
#include <vector>

namespace quelmo {

// Shows HTML pages that the core builds as GBK bytes. The view decodes the
// bytes itself and calls setHtml: a page that declares charset=gb2312 would
// otherwise lose its GBK-only characters when Qt loads the file. Links to
// the files beside the page shown are followed the same way (read, decoded,
// shown); no other link is followed.
//
// The view keeps its own history of the pages it showed, each with its bytes,
// so that a page stays what it was when it was shown even when the file it
// was written to is overwritten later by another window.
class HtmlPageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlPageView(QWidget* parent = nullptr);

    // Shows a page as a new history entry after the current one (entries
    // ahead of the current one are dropped). baseUrl resolves the page's
    // relative links and images; the file the page was written to serves.
    void showPage(const std::string& gbkPage, const QUrl& baseUrl);

    // The first page shown, the previous and the next entry. Each does
    // nothing when there is no such entry.
    void goHome();
    void goBack();
    void goForward();
    bool canGoBack() const { return current_ > 0; }
    bool canGoForward() const { return current_ + 1 < entries_.size(); }
    bool hasPage() const { return !entries_.empty(); }

    // The bytes of the page shown (GBK, as built), and where it came from.
    std::string currentPageBytes() const;
    QUrl currentBaseUrl() const;

signals:
    // The page shown changed (a new page, or a move through the history).
    void pageChanged();

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    struct Entry {
        std::string bytes; // GBK
        QUrl baseUrl;
    };
    void display(const Entry& entry);

    std::vector<Entry> entries_;
    size_t current_ = 0;
};

} // namespace quelmo
