#pragma once
// A book travels to the screens the web pages open (the chapter directory) inside the
// arguments map; the names of those screens are in shell/HubScreenNames.h.

#include <QMetaType>

#include <memory>

class Book;

Q_DECLARE_METATYPE(std::shared_ptr<Book>)
