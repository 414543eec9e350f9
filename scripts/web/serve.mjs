#!/usr/bin/env node
// A static file server for the web disk on 127.0.0.1 (pages are never opened from file://).
//   node scripts/web/serve.mjs DIR [--port N]
// Serves DIR, prints its URL on standard output and runs until interrupted. Port 0 (the
// default) takes a free port. Also a module: serveFolder(dir, {port}) for the tests.
import { createServer } from 'node:http';
import { createReadStream, realpathSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

export function contentType(file) {
  return contentTypes[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// The file a request path names inside root, or null when it names nothing there. A
// directory stands for its index.html. Paths that leave root (through "..", an encoded
// separator or a symbolic link) name nothing.
export function resolveRequest(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return null;
  let file = path.join(root, path.normalize('/' + decoded));
  try {
    if (statSync(file).isDirectory()) file = path.join(file, 'index.html');
    const real = realpathSync(file);
    if (real !== root && !real.startsWith(root + path.sep)) return null;
    return statSync(real).isFile() ? real : null;
  } catch {
    return null;
  }
}

function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = resolveRequest(root, request.url ?? '/');
  if (file === null) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
    return;
  }
  response.writeHead(200, {
    'Content-Type': contentType(file),
    'Content-Length': statSync(file).size,
    'Cache-Control': 'no-store',
  });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  createReadStream(file).pipe(response);
}

// Serves dir on 127.0.0.1; resolves to { url, port, close() } once listening, rejects
// with a readable message when dir is no folder or the port is taken.
export function serveFolder(dir, { port = 0 } = {}) {
  let root;
  try {
    root = realpathSync(dir);
    if (!statSync(root).isDirectory()) throw new Error();
  } catch {
    return Promise.reject(new Error(`no such folder: ${dir}`));
  }
  const server = createServer((request, response) => answer(root, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', (error) => {
      reject(new Error(error.code === 'EADDRINUSE' ? `port ${port} is already in use` : error.message));
    });
    server.listen(port, '127.0.0.1', () => {
      const bound = server.address().port;
      resolve({
        url: `http://127.0.0.1:${bound}/`,
        port: bound,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}

function usage() {
  return 'usage: node scripts/web/serve.mjs DIR [--port N]';
}

function parseArguments(args) {
  let dir = null;
  let port = 0;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') {
      const text = args[++i] ?? '';
      port = Number(text);
      if (!/^\d+$/.test(text) || port > 65535) throw new Error(`bad port: ${text || '(missing)'}`);
    } else if (dir === null && !args[i].startsWith('-')) {
      dir = args[i];
    } else {
      throw new Error(`unknown argument: ${args[i]}`);
    }
  }
  if (dir === null) throw new Error('no folder given');
  return { dir, port };
}

async function main() {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error(`serve: ${error.message} (${usage()})`);
    process.exit(2);
  }
  try {
    const server = await serveFolder(options.dir, { port: options.port });
    // Ready for a stop before the URL tells anyone that the server is there.
    const stop = () => server.close().then(() => process.exit(0));
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
    console.log(server.url);
  } catch (error) {
    console.error(`serve: ${error.message}`);
    process.exit(1);
  }
}

if (process.argv[1] && realpathSync(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main();
}
