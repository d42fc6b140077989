#pragma once
// The options denied to a local user (common file 45012: USU user, PRO
// program code, FIC option number), every row of them in option order.

#include <QList>
#include <QString>

QList<int> LeerOpcionesDenegadas(int usuario, const QString& programa);
