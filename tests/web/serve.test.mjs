// The static server: content types the page needs, directories as their index, nothing
// outside the served folder, only reading methods, a busy port and the command line.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveFolder } from '../../scripts/web/serve.mjs';

const serveScript = fileURLToPath(new URL('../../scripts/web/serve.mjs', import.meta.url));

// A raw request: the path goes out as written (no URL normalising of "..").
function get(port, rawPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    const call = request({ host: '127.0.0.1', port, path: rawPath, method }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({
        status: response.statusCode,
        type: response.headers['content-type'],
        body: Buffer.concat(chunks).toString('latin1'),
      }));
    });
    call.on('error', reject);
    call.end();
  });
}

describe('static server', () => {
  let top;
  let server;

  before(async () => {
    top = mkdtempSync(path.join(os.tmpdir(), 'serve-test-'));
    const site = path.join(top, 'site');
    mkdirSync(path.join(site, 'sub'), { recursive: true });
    const files = {
      'index.html': '<p>page</p>', 'scenotron.js': 'js', 'scenotron.wasm': '\0asm', 'scenotron.data': 'DATA',
      'worklet.mjs': 'mjs', 'shot.PNG': 'png', 'notes.unknown': 'other', 'sub/index.html': 'sub page',
      'sub/my file.txt': 'spaced',
    };
    for (const [name, text] of Object.entries(files)) writeFileSync(path.join(site, name), text);
    writeFileSync(path.join(top, 'secret.txt'), 'secret');
    symlinkSync(path.join(top, 'secret.txt'), path.join(site, 'escape.txt'));
    mkdirSync(path.join(site, 'empty'));
    server = await serveFolder(site);
  });
  after(async () => {
    await server?.close();
    rmSync(top, { recursive: true, force: true });
  });

  test('prints a loopback URL with the port it took', () => {
    assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    assert.notEqual(server.port, 0);
  });

  test('serves each file with its content type', async () => {
    const cases = [
      ['/', 'text/html; charset=utf-8', '<p>page</p>'],
      ['/index.html?capture=200', 'text/html; charset=utf-8', '<p>page</p>'],
      ['/scenotron.js', 'text/javascript; charset=utf-8', 'js'],
      ['/scenotron.wasm', 'application/wasm', '\0asm'],
      ['/scenotron.data', 'application/octet-stream', 'DATA'],
      ['/worklet.mjs', 'text/javascript; charset=utf-8', 'mjs'],
      ['/shot.PNG', 'image/png', 'png'],
      ['/notes.unknown', 'application/octet-stream', 'other'],
      ['/sub', 'text/html; charset=utf-8', 'sub page'],
      ['/sub/my%20file.txt', 'text/plain; charset=utf-8', 'spaced'],
    ];
    for (const [urlPath, type, body] of cases) {
      const reply = await get(server.port, urlPath);
      assert.deepEqual([reply.status, reply.type, reply.body], [200, type, body], urlPath);
    }
  });

  test('answers 404 for what is missing or outside the folder', async () => {
    const paths = [
      '/missing.js', '/empty/', '/../secret.txt', '/sub/../../secret.txt', '/%2e%2e/secret.txt',
      '/..%2fsecret.txt', '/..%5csecret.txt', '/escape.txt', '/bad%zzescape', '/index.html%00.js',
    ];
    for (const urlPath of paths) {
      const reply = await get(server.port, urlPath);
      assert.equal(reply.status, 404, urlPath);
      assert.doesNotMatch(reply.body, /secret/, urlPath);
    }
  });

  test('reads only: HEAD has no body, other methods are refused', async () => {
    const head = await get(server.port, '/scenotron.wasm', 'HEAD');
    assert.deepEqual([head.status, head.type, head.body], [200, 'application/wasm', '']);
    const post = await get(server.port, '/index.html', 'POST');
    assert.equal(post.status, 405);
  });

  test('a port in use and a missing folder are refused with a message', async () => {
    await assert.rejects(serveFolder(top, { port: server.port }), new RegExp(`port ${server.port} is already in use`));
    await assert.rejects(serveFolder(path.join(top, 'nowhere')), /no such folder: .*nowhere/);
    await assert.rejects(serveFolder(path.join(top, 'secret.txt')), /no such folder/);
  });
});

function runServe(args) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [serveScript, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      if (stdout.includes('\n')) child.kill('SIGTERM');
    });
    child.stderr.on('data', (chunk) => { stderr += chunk; });
    child.on('close', (code) => resolve({ code, stdout, stderr }));
  });
}

describe('static server command line', () => {
  test('prints its URL and ends cleanly on SIGTERM', async () => {
    const { code, stdout, stderr } = await runServe([os.tmpdir()]);
    assert.match(stdout, /^http:\/\/127\.0\.0\.1:\d+\/\n$/);
    assert.equal(stderr, '');
    assert.equal(code, 0);
  });

  test('wrong arguments end with one line on standard error', async () => {
    const cases = [
      [[], 2, /serve: no folder given \(usage: /],
      [[os.tmpdir(), '--port'], 2, /serve: bad port: \(missing\)/],
      [[os.tmpdir(), '--port', '70000'], 2, /serve: bad port: 70000/],
      [[os.tmpdir(), '--verbose'], 2, /serve: unknown argument: --verbose/],
      [['/nonexistent-folder-for-serve'], 1, /serve: no such folder: \/nonexistent-folder-for-serve/],
    ];
    for (const [args, exitCode, message] of cases) {
      const { code, stdout, stderr } = await runServe(args);
      assert.equal(code, exitCode, args.join(' '));
      assert.equal(stdout, '');
      assert.match(stderr, message);
      assert.equal(stderr.trim().split('\n').length, 1, stderr);
    }
  });
});
