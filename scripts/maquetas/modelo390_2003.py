#!/usr/bin/env python3
"""Writes the layout of the form of return 390 of the design years up to
2003 (install/VIRADI/MODELOS/MODELO390_03/MODELO390_03.MAQ): its six pages,
each a grid of its boxes with their numbers ("EtiTexto<n>", "EtiFecha<n>",
"EtiEntero<n>", "EtiNumero<n>", "EtiImporte<n>"), over which the window
places its controls, and the company's labels named as the window's
("Delegacion" .. "CodigoPostal" on page 1, "NifPagina<n>" and
"NombrePagina<n>" on the others). Pages 3 and 4 are one page of the official
form with two activity blocks each. Run it again after changing the lists
below."""
import os

AZUL = "#1f4e79"
L = []


def o(s):
    L.append(s)


def rango(a, b):
    return list(range(a, b + 1))


MARCAS = {1, 22}
TITULOS = {
    1: "Identificación y devengo",
    2: "Régimen general",
    3: "Regímenes especiales (actividades 1 y 2)",
    4: "Regímenes especiales (actividades 3 y 4) y agricultura",
    5: "Resultado de las liquidaciones",
    6: "Operaciones específicas y prorratas",
}


def cabecera(pagina):
    o(f"pagina Pagina{pagina} 210 297")
    o("jpeg Fondo 0 0 210 297")
    o("rectangulo - 10.0 8.0 190.0 22.0 grosor=0.4")
    o(f"rotulo - 12.0 9.0 40.0 6.0 puntos=11 negrita color={AZUL} | Agencia Tributaria")
    o("rotulo - 55.0 10.0 110.0 5.0 puntos=8 negrita alinear=centro | Impuesto sobre el Valor Añadido")
    o(f"rotulo - 55.0 15.0 110.0 5.0 puntos=8 negrita alinear=centro | Resumen anual. {TITULOS[pagina]}")
    o(f"rotulo - 55.0 21.0 110.0 5.0 puntos=7 alinear=centro | Página {pagina} de 6")
    o("rotulo - 168.0 9.0 30.0 5.0 puntos=8 alinear=centro | Modelo")
    o(f"rotulo - 168.0 13.0 30.0 10.0 puntos=20 negrita alinear=centro color={AZUL} | 390")
    o("rotulo - 168.0 24.0 30.0 5.0 puntos=6.5 alinear=centro | Diseño hasta 2003")
    if pagina == 1:
        etiquetas = [("Delegacion", "Delegación", 60), ("Administracion", "Administración", 60),
                     ("CodigoAdministracion", "Código", 20), ("Nif", "NIF", 30), ("Direccion", "Domicilio", 80),
                     ("Telefono", "Teléfono", 30), ("Poblacion", "Población", 50), ("Provincia", "Provincia", 40),
                     ("CodigoPostal", "Código postal", 20)]
        x, y = 10.0, 35.0
        for nombre, titulo, ancho in etiquetas:
            if x + ancho > 200.0:
                x, y = 10.0, y + 9.0
            o(f"rotulo - {x:.1f} {y - 3.0:.1f} {ancho:.1f} 3.0 puntos=5 | {titulo}")
            o(f"rectangulo - {x:.1f} {y:.1f} {ancho:.1f} 6.0 relleno=#f7f7f7 grosor=0.2")
            o(f"texto {nombre} {x + 1:.1f} {y:.1f} {ancho - 2:.1f} 6.0 puntos=7.5 negrita")
            x += ancho + 2.0
    else:
        o("rotulo - 12.0 32.0 10.0 6.0 puntos=7.5 | NIF")
        o("rectangulo - 22.0 32.0 35.0 6.0 relleno=#f7f7f7")
        o(f"texto NifPagina{pagina} 23.0 32.0 33.0 6.0 puntos=9 negrita")
        o("rotulo - 60.0 32.0 22.0 6.0 puntos=7 | Apellidos y nombre")
        o("rectangulo - 82.0 32.0 116.0 6.0 relleno=#f7f7f7")
        o(f"texto NombrePagina{pagina} 83.0 32.0 114.0 6.0 puntos=9 negrita")


def rejilla(items, y0, columnas):
    """The boxes in rows of `columnas`: (kind, n) items."""
    ancho = 190.0 / columnas
    alto = 8.0
    for i, (tipo, n) in enumerate(items):
        x = 10.0 + (i % columnas) * ancho
        y = y0 + (i // columnas) * alto
        nombre = {"T": "EtiTexto", "F": "EtiFecha", "E": "EtiEntero", "N": "EtiNumero", "A": "EtiImporte"}[tipo] + str(n)
        etiqueta = {"T": f"T{n}", "F": f"F{n}", "E": f"E{n}", "N": f"N{n}", "A": f"[{n}]"}[tipo]
        o(f"rotulo - {x:.1f} {y:.1f} 9.0 6.0 puntos=6 color={AZUL} | {etiqueta}")
        if tipo == "T" and n in MARCAS:
            o(f"rectangulo - {x + 10:.1f} {y + 0.5:.1f} 5.0 5.0 relleno=#f7f7f7 grosor=0.2")
            o(f"texto {nombre} {x + 10:.1f} {y:.1f} 5.0 6.0 puntos=9 negrita alinear=centro")
        else:
            o(f"rectangulo - {x + 10:.1f} {y:.1f} {ancho - 12:.1f} 6.0 relleno=#f7f7f7 grosor=0.2")
            alinear = "" if tipo == "T" else " alinear=derecha"
            o(f"texto {nombre} {x + 11:.1f} {y:.1f} {ancho - 14:.1f} 6.0 puntos=7.5{alinear}")


def C(tipo, *rangos):
    return [(tipo, n) for r in rangos for n in r]


o("# Layout of the form of return 390 up to 2003 (project MODELO390_03): its six")
o("# pages, drawn over the scanned pages where they are installed; otherwise the")
o("# frames and box numbers below are the form. The window places its controls")
o("# over the same boxes. Written by scripts/maquetas/modelo390_2003.py.")
o("informe Modelo390_2003")

cabecera(1)
rejilla(C("T", rango(1, 9), rango(16, 43), rango(73, 77)) + C("E", [1], rango(18, 23)) + C("F", rango(1, 5)),
        66.0, 4)
cabecera(2)
rejilla(C("A", rango(1, 14), rango(21, 65)), 42.0, 4)
cabecera(3)
rejilla(C("T", rango(78, 79)) + C("A", rango(268, 293)) + C("N", rango(27, 42)) + C("E", rango(24, 25)), 42.0, 4)
cabecera(4)
rejilla(C("T", rango(44, 45)) + C("A", rango(74, 83), rango(201, 246)) + C("N", rango(1, 21))
        + C("E", rango(2, 8)), 42.0, 4)
cabecera(5)
rejilla(C("A", rango(84, 86), rango(92, 113), [247]) + C("N", rango(22, 26)), 42.0, 4)
cabecera(6)
rejilla(C("T", rango(46, 72)) + C("A", rango(248, 264), [267]) + C("E", rango(9, 17)), 42.0, 4)

destino = os.path.join(os.path.dirname(__file__), "..", "..", "install", "VIRADI", "MODELOS", "MODELO390_03",
                       "MODELO390_03.MAQ")
with open(destino, "w", encoding="utf-8") as f:
    f.write("\n".join(L) + "\n")
