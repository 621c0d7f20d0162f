"""The lines of the report tables as pinned in lines/*.lines (one L line a grid row from the first form
row: L|name|serial|level|caption): a line's grid row from its name and its name from its row.

The expected forms name their lines; the rows serve only to put the lines in the order the form shows
them.
"""
import os

LINES = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'lines')
FIRST_ROW = 2


class Lines:
    def __init__(self, stem):
        self.stem = stem
        self.names = []
        with open(os.path.join(LINES, stem + '.lines')) as f:
            for line in f:
                if line.startswith('L|'):
                    name = line.split('|')[1]
                    self.names.append(None if name == '-' else name)

    def row(self, name):
        if name not in self.names:
            raise KeyError('%s has no line %s' % (self.stem, name))
        return FIRST_ROW + self.names.index(name)

    def name(self, row):
        name = self.names[row - FIRST_ROW]
        if name is None:
            raise KeyError('%s: row %d is a line without a name' % (self.stem, row))
        return name

    def order(self, names):
        """The names in the order of the form."""
        return sorted(names, key=self.row)
