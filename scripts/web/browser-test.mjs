#!/usr/bin/env node
// Runs a test program of the web build in a page of headless Chromium and exits with
// the program's exit code:
//   node scripts/web/browser-test.mjs --root DIR PROGRAM.js [ARGS...]
// DIR (the build folder) is served on 127.0.0.1 with a test page of our own that
// loads PROGRAM.js (a path inside DIR) with ARGS as its command line. The program's
// standard output and error reach ours line by line; a program that aborts exits
// 134. The browser's own console messages (WebGL's errors among them) are passed on
// as "browser: ..." lines, and a WebGL error fails the run whatever the program says. CHROMIUM names the browser (default /usr/bin/chromium);
// SCN_BROWSER_TEST_TIMEOUT the seconds the program may take (default 300).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const kFlags = ['--enable-logging=stderr', '--v=0', '--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--no-sandbox', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.json': 'application/json' };

function usage(message) {
  process.stderr.write(`browser-test: ${message}\n` +
    'usage: node scripts/web/browser-test.mjs --root DIR PROGRAM.js [ARGS...]\n');
  process.exit(2);
}

const argv = process.argv.slice(2);
if (argv[0] !== '--root' || argv.length < 3) usage('a root folder and a program are needed');
const root = path.resolve(argv[1]);
const program = path.resolve(argv[2]);
const programArgs = argv.slice(3);
if (!program.startsWith(root + path.sep) || !fs.existsSync(program)) usage(`${argv[2]} is not a file inside ${root}`);
const programUrl = '/' + path.relative(root, program).split(path.sep).map(encodeURIComponent).join('/');
const timeoutSeconds = Number(process.env.SCN_BROWSER_TEST_TIMEOUT || 300);

// Each line goes out at once, through a synchronous request, so the order holds and
// what a hanging program printed is seen.
const page = `<!doctype html>
<meta charset="utf-8"><title>${path.basename(program)}</title>
<body><script>
function post(url, text) { var r = new XMLHttpRequest(); r.open('POST', url, false); r.send(text); }
var finished = false;
function finish(code) { if (!finished) { finished = true; post('/__exit?code=' + code, ''); } }
var Module = {
  arguments: ${JSON.stringify(programArgs)},
  print: function(text) { post('/__log?to=out', text + '\\n'); },
  printErr: function(text) { post('/__log?to=err', text + '\\n'); },
  onExit: function(code) { finish(code); },
  onAbort: function(what) { post('/__log?to=err', 'aborted: ' + what + '\\n'); finish(134); },
};
window.addEventListener('error', function(e) { post('/__log?to=err', 'page error: ' + e.message + '\\n'); finish(1); });
</script><script src="${programUrl}"></script>
`;

let browser = null;
let profile = null;
let webglErrors = 0;
function end(code) {
  if (code === 0 && webglErrors > 0) {
    process.stderr.write(`browser-test: the page reported ${webglErrors} WebGL error(s)\n`);
    code = 1;
  }
  if (browser !== null && browser.exitCode === null) {
    try { process.kill(-browser.pid, 'SIGKILL'); } catch { /* already gone */ }
  }
  if (profile !== null) fs.rmSync(profile, { recursive: true, force: true });
  process.exit(code);
}

function serveFile(request, response) {
  const wanted = path.resolve(root, '.' + decodeURIComponent(new URL(request.url, 'http://x').pathname));
  if (wanted !== root && !wanted.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  fs.readFile(wanted, (error, bytes) => {
    if (error) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(wanted)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    response.end(bytes);
  });
}

const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://x');
  if (request.method === 'GET' && url.pathname === '/__test.html') {
    response.writeHead(200, { 'Content-Type': 'text/html' }).end(page);
    return;
  }
  if (request.method === 'POST') {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      response.writeHead(204).end();
      if (url.pathname === '/__log') {
        (url.searchParams.get('to') === 'err' ? process.stderr : process.stdout).write(Buffer.concat(chunks));
      } else if (url.pathname === '/__exit') {
        end(Number(url.searchParams.get('code')) || 0);
      }
    });
    return;
  }
  serveFile(request, response);
});

server.listen(0, '127.0.0.1', () => {
  const { port } = server.address();
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'scn-browser-test-'));
  const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
  browser = spawn(chromium, [...kFlags, `--user-data-dir=${profile}`, `http://127.0.0.1:${port}/__test.html`],
    { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  // Chromium's log lines: the console's are passed on, the rest kept for a crash.
  let browserErrors = '';
  let partial = '';
  browser.stderr.on('data', (chunk) => {
    const lines = (partial + chunk).split('\n');
    partial = lines.pop();
    for (const line of lines) {
      const message = /:CONSOLE[^\]]*\] "(.*)", source: /.exec(line);
      if (message === null) {
        browserErrors = (browserErrors + line + '\n').slice(-4000);
        continue;
      }
      if (message[1].startsWith('WebGL:')) ++webglErrors;
      process.stderr.write(`browser: ${message[1]}\n`);
    }
  });
  browser.on('error', (error) => {
    process.stderr.write(`browser-test: cannot start ${chromium}: ${error.message}\n`);
    end(1);
  });
  browser.on('exit', (code) => {
    process.stderr.write(`browser-test: the browser ended (${code}) before the program did\n${browserErrors}`);
    end(1);
  });
});

setTimeout(() => {
  process.stderr.write(`browser-test: ${path.basename(program)} did not end within ${timeoutSeconds} s\n`);
  end(1);
}, timeoutSeconds * 1000).unref();
