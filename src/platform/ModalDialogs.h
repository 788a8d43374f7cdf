#pragma once
class QDialog;

// Shows a dialog modally over its owner and returns its result code.
class ModalDialogs {
public:
    virtual ~ModalDialogs() = default;
    virtual int run(QDialog& dialog) = 0;
};

class QtModalDialogs : public ModalDialogs {
public:
    int run(QDialog& dialog) override;
};
