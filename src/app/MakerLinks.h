#pragma once
#include <QString>

class AppContext;

// The links to the product's maker, shared by the main window's foot line and the about window.

// "mailto:" + address + subject and body of a request for information.
QString makerMailLink();
// Hands the mail link to the desktop; says "Invio e-mail non riuscito." when it cannot.
void sendMailToMaker(AppContext& ctx);
// Opens the maker's web page; says which page could not be opened when it cannot.
void openMakerWebPage(AppContext& ctx);
