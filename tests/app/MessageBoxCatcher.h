#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

// Runs an action that may open modal message boxes, answers each box with its
// default button and records what it showed. Window tests use it to see the
// texts a user would be told without a person at the screen.
struct CaughtMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

inline QList<CaughtMessage> catchMessageBoxes(const std::function<void()>& action)
{
    QList<CaughtMessage> caught;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&caught] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        caught.append({box->windowTitle(), box->text(), box->icon()});
        box->done(QMessageBox::Ok);
    });
    timer.start();
    action();
    timer.stop();
    return caught;
}
