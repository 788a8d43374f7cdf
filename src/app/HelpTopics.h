#pragma once
#include <QString>

// Help topics shown by the help window: a title and paragraphs separated by CR LF CR LF.
namespace help {
struct Topic {
    QString title;
    QString text;
};

Topic overview();
} // namespace help
