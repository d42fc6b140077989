#include "shell/OrdenSegura.h"

#include "platform/Dialogos.h"

void AvisarFalloOrden(const QString& que, const std::exception& e) {
    platform::dialogos().aviso(que, QString::fromUtf8(e.what()));
}

bool EjecutarOrden(const std::function<void()>& orden, const QString& que) {
    try {
        orden();
        return true;
    } catch (const std::exception& e) {
        AvisarFalloOrden(que, e);
        return false;
    }
}
