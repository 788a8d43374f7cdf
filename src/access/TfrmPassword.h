#pragma once
#include <QDialog>
#include <memory>

class AppContext;
namespace Ui {
class TfrmPassword;
}

// The gate of every run: the first window created and the first shown. On the right password
// it announces `passwordAccepted` (the main window shows itself) and hides, alive until the end.
// Leaving it ends the run.
class TfrmPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPassword(AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmPassword() override;

    // Back from the change-password window: an empty field with the focus.
    void showEmpty();

    void cmdOKClick();
    void btnCambiaPasswordClick();

signals:
    void passwordAccepted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void txtPasswordChange();

    AppContext& ctx_;
    std::unique_ptr<Ui::TfrmPassword> ui_;
};
