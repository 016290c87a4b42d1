#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("QuelmoV23.0"));
    window.resize(729, 513);
    window.show();
    return app.exec();
}
