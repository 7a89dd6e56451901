# Prints what a real HTML parser finds in a page (decoded by its declared
# charset): its title, table cells, cell widths and tags, as JSON.
import sys, json
from html.parser import HTMLParser
class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.rows, self.widths, self.cell, self.title, self.in_title = set(), [], [], None, '', False
    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag == 'tr': self.rows.append([])
        if tag == 'td': self.cell = ''; self.widths.append(dict(attrs).get('width'))
        if tag == 'title': self.in_title = True
    def handle_endtag(self, tag):
        if tag == 'td': self.rows[-1].append(self.cell); self.cell = None
        if tag == 'title': self.in_title = False
    def handle_data(self, data):
        if self.cell is not None: self.cell += data
        if self.in_title: self.title += data
raw = open(sys.argv[1], 'rb').read()
charset = raw.split(b'charset=')[1].split(b'"')[0].decode()
page = Page()
page.feed(raw.decode(charset))
print(json.dumps({'title': page.title, 'rows': page.rows, 'widths': page.widths, 'tags': sorted(page.tags)}))
