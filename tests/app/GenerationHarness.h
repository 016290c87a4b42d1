#pragma once

// A started main window on a database of its own, for the window tests that
// run generation: a settings file and a program directory of its own, a fixed
// shuffle seed, every message box caught, the files it would open recorded,
// and the save and print dialogs answered by the test.

#include "app/ui/generation/GenerationBridge.h"
#include "app/ui/generation/GenerationDriver.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/pages/ModePage.h"
#include "app/ui/generation/ResultListModel.h"
#include "generation/BuiltinLists.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <set>
#include <sstream>

namespace quelmo {

inline QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The fixture plus a made-up usable row (and fit facts) for every pool character it lacks,
// and every three-talent text graded 吉, so that the high-score and
// super-auspicious modes give long runs worth pausing.
inline std::string fullPoolSql()
{
    std::set<std::string> seen;
    std::ostringstream sql;
    const char* elements[5] = {"金", "木", "水", "火", "土"};
    int id = 9000;
    for (Sex sex : {Sex::Male, Sex::Female}) {
        for (const std::string& c : highScorePool(sex)) {
            if (!seen.insert(c).second)
                continue;
            const unsigned code = (unsigned(static_cast<unsigned char>(c[0])) << 8) | static_cast<unsigned char>(c[1]);
            const unsigned traditional = 3 + (code * 11) % 19;
            const unsigned simplified = traditional - code % 2;
            const std::string utf8 = gbkToUtf8(c);
            sql << "INSERT OR IGNORE INTO ND_CNWord VALUES (" << id++ << ", " << code << ", '" << utf8 << "', '"
                << utf8 << "', '" << utf8 << "', " << simplified << ", " << traditional
                << ", 'x', '', 'x', 'x', 'x', '" << elements[(code / 3) % 5] << "', 'x', '', '');\n";
            // Fit for a name of either sex, so that 只用常用好字 keeps it.
            sql << "INSERT INTO ND_取名用字 SELECT " << id << ", '" << utf8 << "', 1, 1, '宜', '', '中', 1 WHERE NOT EXISTS "
                << "(SELECT 1 FROM ND_取名用字 WHERE 汉字='" << utf8 << "');\n";
        }
    }
    const char* five[5] = {"金", "木", "水", "火", "土"};
    int talent = 900;
    for (auto a : five)
        for (auto b : five)
            for (auto c : five)
                sql << "INSERT OR IGNORE INTO ND_三才配置 VALUES (" << talent++ << ", '" << a << b << c
                    << "', '吉', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '');\n";
    return sql.str();
}

struct Message {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// A started window on a database of its own, a settings file of its own and
// a fixed shuffle seed, with every message box caught.
struct Harness {
    explicit Harness(NameDatabase& db) : database(db)
    {
        ShellOptions o;
        o.settingsPath = settingsPath;
        o.programDirectory = QString::fromStdString(dir.path());
        o.database = &database;
        o.generationSeed = 7;
        o.openUrl = [](const QUrl&) {};
        o.openFile = [this](const QUrl& url) {
            openedFiles.append(url);
            return canOpenFiles;
        };
        o.pageDialogs.saveFileName = [this](QWidget*, const QString&) { return savePath; };
        // Exports go to the data folder as GBK text, under the names the
        // export suggests.
        o.saveExportFile = [this](QWidget*, const QString&, const QString& suggested, const QStringList& filters,
                                  QString* filter) {
            *filter = filters.filter(QStringLiteral("GBK")).value(0);
            return QString::fromStdString(dir.file("data/")) + QFileInfo(suggested).fileName();
        };
        o.pageDialogs.choosePrinter = [this](QWidget*, QPrinter& printer) {
            if (printPath.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printPath);
            return true;
        };
        o.askYesNo = [this](QWidget*, const QString&, const QString& text) {
            questions.append(text);
            return answerYes;
        };
        o.pageDialogs.showMessage = o.showMessage;
        o.showMessage = [this](QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text) {
            messages.push_back({icon, title, text});
        };
        window = std::make_unique<MainWindow>(std::move(o));
        window->startUp();
    }

    test::TempDir dir{"quelmo-genwindow"};
    std::string settingsPath = dir.file("config.dat");
    NameDatabase& database;
    std::vector<Message> messages;
    QList<QUrl> openedFiles;
    bool canOpenFiles = true;
    QStringList questions; // the yes-or-no questions asked
    bool answerYes = true; // their answer
    QString savePath;  // the save dialog's answer (empty: cancelled)
    QString printPath; // the print dialog prints to this PDF (empty: cancelled)
    std::unique_ptr<MainWindow> window;

    template <typename T>
    T* find(const char* name) const
    {
        T* widget = window->findChild<T*>(u(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    ResultListModel* list(const char* name) const { return window->listModel(u(name)); }
    GenerationDriver* driver() const { return window->generationDriver(); }

    void setInputs(const char* family, const char* sex = "男", const char* length = "二字")
    {
        find<QLineEdit>("编辑框_姓氏")->setText(u(family));
        find<QComboBox>("组合框_性别")->setCurrentText(u(sex));
        find<QComboBox>("组合框_名字个数")->setCurrentText(u(length));
    }
    void chooseMode(MainWindow::ModeRadio radio) { window->modePage()->modeRadio(radio)->click(); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Waits for the run to report its end and for the window to have shown
    // everything it queued.
    bool finish(int timeoutMs = 120000)
    {
        QElapsedTimer timer;
        timer.start();
        while (driver()->running() || driver()->bridge()->pendingCount() > 0) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QTest::qWait(5);
        }
        QCoreApplication::processEvents();
        return true;
    }
    // Lets the window handle whatever is queued, for about ms milliseconds.
    void settle(int ms = 60) { QTest::qWait(ms); }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message& m : messages)
            texts.append(m.text);
        return texts;
    }
};


} // namespace quelmo
