#pragma once
// A modal dialog (or menu) made on the heap for the length of one question.
//
// A dialog made on the stack with a parent window is freed twice when that
// window goes first while the dialog is open (closed by a key, a timer, the
// end of its activation): the parent frees its children, then the stack frees
// the dialog again. Held here through a QPointer, the dialog is freed once by
// whoever goes first, and the caller can tell that it is gone:
//
//     TDialogoModal<TVentanaRuta> v(parent);
//     const bool ok = v.exec() == QDialog::Accepted && v; // v false: gone
//     if (ok) leer(v->Ruta);
//
// A caller that works on its parent window after exec guards that window
// with a QPointer of its own.

#include <QDialog>
#include <QPointer>

#include <utility>

template <typename D> class TDialogoModal {
public:
    template <typename... A> explicit TDialogoModal(A&&... a) : d_(new D(std::forward<A>(a)...)) {}
    ~TDialogoModal() { delete d_.data(); }
    TDialogoModal(const TDialogoModal&) = delete;
    TDialogoModal& operator=(const TDialogoModal&) = delete;

    // The dialog's result; Rejected when it was freed while open.
    int exec() {
        if (!d_)
            return QDialog::Rejected;
        const int r = d_->exec();
        return d_ ? r : int(QDialog::Rejected);
    }
    // Whether the dialog still exists.
    explicit operator bool() const { return !d_.isNull(); }
    D* operator->() const { return d_.data(); }
    D& operator*() const { return *d_; }
    D* get() const { return d_.data(); }

private:
    QPointer<D> d_;
};
