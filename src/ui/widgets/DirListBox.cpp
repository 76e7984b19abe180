/*
 * Shows the open folder as an indented chain from the root, with its sub-folders below, and lets
 * the user walk the tree. A double-click or Enter goes through openItem() to SetPath(), which
 * checks the folder, stores it, rebuilds the rows and then emits PathChanged. Every row carries
 * its full path as item data, so the indented text is never parsed back.
 */
#include "ui/widgets/DirListBox.h"

#include <QDir>
#include <QFileIconProvider>
#include <QKeyEvent>

namespace {
constexpr int kPathRole = Qt::UserRole + 1;
}

DirListBox::DirListBox(QWidget *parent) : QListWidget(parent)
{
    setIconSize(QSize(16, 16));
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirListBox::openItem);
}

bool DirListBox::SetPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QDir dir(clean);
    if (!dir.exists() || !dir.isReadable())
        return false;
    m_path = clean;
    refresh();
    emit PathChanged(m_path);
    return true;
}

void DirListBox::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        openItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListBox::openItem(QListWidgetItem *item)
{
    // toString() yields a copy of the path, which matters because refresh() clears the list and so
    // deletes this item.
    if (item)
        SetPath(item->data(kPathRole).toString());
}

void DirListBox::refresh()
{
    clear();
    QFileIconProvider icons;
    const QIcon folderIcon = icons.icon(QFileIconProvider::Folder);

    // The chain from the root down to the open folder, each one step further indented.
    QStringList chain;
    for (QDir d(m_path);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &p : chain) {
        const QString name = (p == u"/") ? p : QDir(p).dirName();
        auto *item = new QListWidgetItem(folderIcon, QString(depth * 2, u' ') + name, this);
        item->setData(kPathRole, p);
        ++depth;
    }
    // Only the chain is listed so far, so the last row is the open folder.
    setCurrentRow(count() - 1);
    const QStringList subs = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // depth now equals the chain's length: for /home/user the chain is indented 0, 2 and 4 spaces,
    // its sub-folders 6.
    for (const QString &name : subs) {
        auto *item = new QListWidgetItem(folderIcon, QString(depth * 2, u' ') + name, this);
        item->setData(kPathRole, QDir(m_path).filePath(name));
    }
}
