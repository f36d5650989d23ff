#include "platform/widgets/form_parts.h"

#include <QMainWindow>
#include <QPalette>

QFont arialFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QWidget *makeClientArea(QMainWindow *window, QSize size, const QColor &colour)
{
    auto *client = named(new QWidget(window), "ClientArea");
    client->setFixedSize(size);
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, colour);
    client->setPalette(palette);
    window->setCentralWidget(client);
    return client;
}
