"""Captions of the boxes the designs of return 390 share (short forms of
the rows of the forms), for the layout scripts of each design. Each
function adds to a dict keyed by (kind, number): kind "A" amount, "N"
number, "T" text, "F" date."""


def simplificado(R, agricolas):
    """The totals of the simplified regime and the five agricultural rows;
    `agricolas`: the first box of the volume of income of those rows (the
    accrued quotas, the quotas borne and the quota of each activity follow
    in blocks of five)."""
    for k in range(5):
        R[("T", 77 + k)] = f"Actividad agrícola {k + 1}: clave"
        R[("A", agricolas + k)] = f"Actividad agrícola {k + 1}: volumen de ingresos"
        R[("N", 42 + k)] = f"Actividad agrícola {k + 1}: índice de cuota"
        R[("A", agricolas + 5 + k)] = f"Actividad agrícola {k + 1}: cuota devengada"
        R[("A", agricolas + 10 + k)] = f"Actividad agrícola {k + 1}: cuotas soportadas"
        R[("A", agricolas + 15 + k)] = f"Actividad agrícola {k + 1}: cuota de la actividad"
    R.update({("A", 74): "Cuotas de las actividades no agrícolas", ("A", 75): "Cuotas de las actividades agrícolas",
              ("A", 76): "Adquisiciones intracomunitarias", ("A", 77): "Inversión del sujeto pasivo",
              ("A", 78): "Entregas de activos fijos", ("A", 79): "Total cuota del régimen simplificado",
              ("A", 80): "IVA soportado en activos fijos", ("A", 81): "Regularización de bienes de inversión",
              ("A", 82): "Suma de deducciones ( [80] + [81] )", ("A", 83): "Resultado del régimen simplificado"})


def resultados(R, comun):
    """The result, the tax territories (`comun`: the box of the sum of
    results for the common territory), the year's payments and the volume
    of operations."""
    R.update({("A", 84): "Suma de resultados", ("A", 85): "Compensación de cuotas del ejercicio anterior",
              ("A", 86): "Resultado de la liquidación",
              ("N", 1): "Territorio común: porcentaje", ("N", 2): "Álava: porcentaje",
              ("N", 3): "Guipúzcoa: porcentaje", ("N", 4): "Vizcaya: porcentaje", ("N", 5): "Navarra: porcentaje",
              ("A", comun): "Suma de resultados (territorio común)",
              ("A", 92): "Resultado atribuible al territorio común",
              ("A", 93): "Compensación del ejercicio anterior (territorio común)",
              ("A", 94): "Resultado de la liquidación (territorio común)",
              ("A", 95): "Total ingresos de las autoliquidaciones",
              ("A", 96): "Total devoluciones mensuales",
              ("A", 524): "Devoluciones de medios de transporte",
              ("A", 97): "A compensar en el último periodo", ("A", 98): "A devolver en el último periodo",
              ("A", 99): "Operaciones en régimen general", ("A", 100): "Operaciones en régimen simplificado",
              ("A", 101): "Régimen especial de agricultura, ganadería y pesca",
              ("A", 102): "Régimen especial del recargo de equivalencia",
              ("A", 227): "Régimen especial de bienes usados", ("A", 228): "Régimen especial de agencias de viajes",
              ("A", 103): "Entregas intracomunitarias exentas",
              ("A", 104): "Exportaciones y exentas con derecho a deducción",
              ("A", 105): "Operaciones exentas sin derecho a deducción", ("A", 110): "Operaciones no sujetas",
              ("A", 112): "Entregas de bienes instalados en otros Estados",
              ("A", 106): "Entregas de bienes inmuebles", ("A", 107): "Entregas de bienes de inversión",
              ("A", 108): "Total volumen de operaciones",
              ("A", 109): "Adquisiciones intracomunitarias exentas",
              ("A", 111): "Operaciones con derecho a devolución mensual",
              ("A", 113): "Entregas interiores por inversión (triangulares)",
              ("A", 523): "Servicios con inversión del sujeto pasivo",
              ("A", 230): "Adquisiciones interiores exentas", ("A", 231): "Importaciones exentas",
              ("A", 232): "Bases del IVA soportado no deducible"})


def prorratas(R, pares):
    """The pro-rata rows: `pares`, the boxes of the amount of operations and
    of the amount with the right to deduct of each row."""
    for k, (total, deducible) in enumerate(pares):
        R[("T", 46 + k)] = f"Prorrata: actividad {k + 1}"
        R[("T", 55 + k)] = f"Prorrata: código de la actividad {k + 1}"
        R[("T", 64 + k)] = f"Prorrata: tipo de la actividad {k + 1}"
        R[("N", 47 + k)] = f"Prorrata: porcentaje de la actividad {k + 1}"
        R[("A", total)] = f"Prorrata {k + 1}: importe de las operaciones"
        R[("A", deducible)] = f"Prorrata {k + 1}: con derecho a deducción"


def sectores(R):
    """The deductions of the three groups of differentiated sectors."""
    conceptos = ["interiores corrientes", "interiores bienes de inversión", "importaciones corrientes",
                 "importaciones bienes de inversión", "adq. intracomunitarias corrientes",
                 "adq. intracomunitarias inversión", "adq. intracomunitarias servicios"]
    for s, inicio in enumerate((139, 156, 173), 1):
        for k, texto in enumerate(conceptos):
            R[("A", inicio + 2 * k)] = f"Grupo {s}: {texto}, base"
            R[("A", inicio + 2 * k + 1)] = f"Grupo {s}: {texto}, cuota"
        R[("A", inicio + 14)] = f"Grupo {s}: compensaciones agrarias"
        R[("A", inicio + 15)] = f"Grupo {s}: regularización de inversiones"
        R[("A", inicio + 16)] = f"Grupo {s}: suma de deducciones"


def representantes(R):
    for k in (1, 2, 3):
        R[("F", k)] = f"Fecha del poder del representante {k}"


def prorratas_anuales(R):
    """The five pro-rata rows of the designs from 2009 (activity, its CNAE,
    kind and percentage), the amounts of the first, and the additional
    operations of the final return."""
    for k in range(5):
        R[("T", 46 + k)] = f"Prorrata: actividad {k + 1}"
        R[("T", 55 + k)] = f"Prorrata: CNAE de la actividad {k + 1}"
        R[("T", 64 + k)] = f"Prorrata: tipo de la actividad {k + 1}"
        R[("N", 47 + k)] = f"Prorrata: porcentaje de la actividad {k + 1}"
    R.update({("A", 115): "Prorrata: importe total de las operaciones",
              ("A", 116): "Prorrata: operaciones con derecho a deducción"})
    for n in range(906, 910):
        R[("A", n)] = f"Operaciones de la declaración final ({n - 905})"
    for n in range(927, 930):
        R[("A", n)] = f"Operaciones del régimen especial ({n - 926})"
    R[("A", 934)] = "Operaciones del régimen especial (total)"
