#pragma once
// The export tool's window: choose a destination file, tick record sets,
// and copy them from the live database into a fresh copy of the template.
#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace exporter {

// The task bar title of the export tool (with its leading blank).
QString applicationTitle();

class ExportFrm : public QDialog {
    Q_OBJECT
public:
    explicit ExportFrm(QWidget *parent = nullptr);

public slots:
    void Button1Click(); // 开 始
    void Button2Click(); // 退 出
    void Button3Click(); // ......
    void reject() override;

private:
    QList<int> tickedSets() const;

    QString m_livePath;
    bool m_running = false; // a run is under way: closing waits for it
    // A path chosen through "......": the next run lays a fresh template copy there.
    QString m_freshPath;
    QLineEdit *m_path = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QList<QCheckBox *> m_sets;
};

} // namespace exporter
