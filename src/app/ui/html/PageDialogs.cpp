#include "app/ui/html/PageDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace quelmo {

QString PageDialogs::askSaveFileName(QWidget* parent, const QString& suggestedPath) const
{
    if (saveFileName)
        return saveFileName(parent, suggestedPath);
    const bool pdf = suggestedPath.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    return QFileDialog::getSaveFileName(parent, pdf ? QStringLiteral("导出PDF") : QStringLiteral("导出"), suggestedPath,
                                        pdf ? QStringLiteral("PDF 文件 (*.pdf)") : QStringLiteral("网页文件 (*.html *.htm)"));
}

bool PageDialogs::askPrinter(QWidget* parent, QPrinter& printer) const
{
    if (choosePrinter)
        return choosePrinter(parent, printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PageDialogs::message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) const
{
    if (showMessage) {
        showMessage(parent, icon, title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace quelmo
