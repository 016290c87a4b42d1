#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;

namespace quelmo {

class CharFacts;
class DateSelectorRow;
class NameDatabase;
class NameSounds;
class ResultListView;

// "姓名评分": a family name and a given name typed by the user, scored by
// "评分" into the list below (one row per name); a double-click on a row
// opens its details. The birth date is shown for the user's reference only.
class ScoringPage : public QWidget {
    Q_OBJECT
public:
    using MessageFunction = std::function<void(const QString& text)>;

    ScoringPage(NameDatabase& db, QString dataDirectory, MessageFunction message, QWidget* parent = nullptr);

    // What opening the page does: the main family name copied in, the date
    // selectors refilled and reset.
    void prepare(const QString& familyName);
    // "评分": the report of the two boxes is written and its row appended,
    // unless a row holds the name already. A box that is empty or holds
    // anything but Chinese characters of GBK is refused with a message that
    // names the character; the boxes keep what was typed. False when no row
    // was added.
    bool score();

    QLineEdit* familyNameBox() const { return family_; }
    QLineEdit* givenNameBox() const { return given_; }
    DateSelectorRow* dateRow() const { return date_; }
    QPushButton* scoreButton() const { return scoreButton_; }
    ResultListView* list() const { return list_; }

signals:
    // A name was scored: the reason of its warning (a character unfit for a
    // name or never reviewed, or a sound-alike), empty for none, for the
    // status bar. The row shows the warning marker with the same text as its
    // tooltip.
    void nameWarned(const QString& warning);

private:
    // The warning of a stored name ("family\r\ngiven"); the facts and the
    // readings are read at the first name and kept.
    QString warningOf(const QString& storedName);

    std::shared_ptr<const CharFacts> facts_;
    std::shared_ptr<const NameSounds> sounds_;
    NameDatabase& db_;
    QString dataDirectory_;
    MessageFunction message_;
    QLineEdit* family_ = nullptr;
    QLineEdit* given_ = nullptr;
    DateSelectorRow* date_ = nullptr;
    QPushButton* scoreButton_ = nullptr;
    ResultListView* list_ = nullptr;
};

} // namespace quelmo
