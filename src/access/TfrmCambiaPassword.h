#pragma once
#include <QDialog>
#include <memory>

class AppContext;
namespace Ui {
class TfrmCambiaPassword;
}

// Changes the stored access password. However it is closed, the password window comes back.
class TfrmCambiaPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmCambiaPassword() override;

    void cmdOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void fieldChange();
    void showFailure();

    AppContext& ctx_;
    std::unique_ptr<Ui::TfrmCambiaPassword> ui_;
};
