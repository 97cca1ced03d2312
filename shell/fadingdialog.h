#pragma once
// A dialog that blends in when shown and out when it closes (every way of
// closing a dialog passes through done()).
#include <QDialog>

namespace shell {

class FadingDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_fading = false;
};

} // namespace shell
