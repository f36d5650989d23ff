/*
 * Builds the controls that windows share, giving them an object name by which they can be found
 * and a parent that owns them. The builders hand back what they made so that the caller can go on
 * with it; offerOption() works on a pair that exists already.
 */
#include "platform/widgets/form_parts.h"

#include "platform/widgets/slide_bar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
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
    // Without this a plain child widget would leave its background unpainted and the palette
    // colour would not show.
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, colour);
    client->setPalette(palette);
    window->setCentralWidget(client);
    return client;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QRect &geometry, bool checked)
{
    auto *box = named(new QCheckBox(parent), name);
    box->setGeometry(geometry);
    // The caller has had no chance to connect yet, so this toggle reaches none of its slots.
    box->setChecked(checked);
    return box;
}

TSlideBar *slideBar(QWidget *parent, const char *name, const QRect &geometry, int min, int max,
                    int position)
{
    auto *bar = named(new TSlideBar(parent), name);
    bar->setGeometry(geometry);
    bar->setMin(min);
    bar->setMax(max);
    bar->setPosition(position);
    return bar;
}

QAction *addFileMenuWithExit(QMainWindow *window)
{
    QMenu *file = named(
        window->menuBar()->addMenu(QCoreApplication::translate("FormParts", "&File")), "File1");
    return named(file->addAction(QCoreApplication::translate("FormParts", "E&xit")), "Exit1");
}

void offerOption(QWidget *box, QWidget *caption, bool offered)
{
    box->setVisible(offered);
    caption->setVisible(offered);
    // Enabled in both cases, so an option disabled earlier is usable when shown again.
    box->setEnabled(true);
    caption->setEnabled(true);
}
