#pragma once
// The program's hint pause: a tooltip whose widget asks for no time of its
// own stays on screen for 10 seconds, however long its text (Qt would keep
// a long one longer). A widget with its own duration keeps it.

#include <QObject>

class QPoint;
class QString;
class QWidget;

inline constexpr int kPausaAyudas = 10000; // ms

class TPausaAyudas : public QObject {
    Q_OBJECT
public:
    explicit TPausaAyudas(QObject* parent = nullptr);
    // Installs one on the application (it lives as long as the application).
    static void Instalar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
