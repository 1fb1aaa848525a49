// Reads a MusicXML file with the verovio toolkit and prints, as JSON,
// whether it loaded, the pages it engraved, the warnings and errors it
// logged and the MEI it made of the file. Usage: node verovioread.js VEROVIO FILE
const verovio = require(process.argv[2]);
const fs = require('fs');

verovio.module.onRuntimeInitialized = function () {
  verovio.enableLogToBuffer(true);
  verovio.enableLog(verovio.LOG_WARNING);
  const toolkit = new verovio.toolkit();
  const loaded = toolkit.loadData(fs.readFileSync(process.argv[3]).toString());
  const pages = loaded ? toolkit.getPageCount() : 0;
  // Engraving every page is part of reading: its messages count too.
  for (let page = 1; page <= pages; ++page)
    toolkit.renderToSVG(page);
  const result = {
    loaded: Boolean(loaded),
    pages: pages,
    log: toolkit.getLog(),
    mei: loaded ? toolkit.getMEI({}) : '',
  };
  process.stdout.write(JSON.stringify(result));
};
