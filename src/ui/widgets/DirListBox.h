#pragma once

#include <QListWidget>

/// A folder list: the open folder with the folders above it, then its sub-folders. A
/// double-click opens an entry; the folder that counts is the open one, not a highlighted entry.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget *parent = nullptr);

    /// The open folder (absolute, no trailing "/" except for the root).
    QString Path() const { return m_path; }
    /// Opens a folder; false (and nothing changes) when it cannot be listed.
    bool SetPath(const QString &path);

signals:
    void PathChanged(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openItem(QListWidgetItem *item);
    void refresh();

    QString m_path;
};
