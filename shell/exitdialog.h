#pragma once
// TExitFrm: every regular end of the program passes through here. Accepted
// when the program was ended, rejected when the operator stays.
#include "screens/screencontext.h"
#include "shell/fadingdialog.h"

class QPushButton;

namespace shell {

class ExitDialog : public FadingDialog {
    Q_OBJECT
public:
    explicit ExitDialog(const ui::ScreenContext &context, QWidget *parent = nullptr);

private:
    void Button1Click(); // 备份退出
    void Button2Click(); // 直接退出

    ui::ScreenContext m_context;
};

} // namespace shell
