// The transfer page: asks once for the code the device shows, then uploads TXT books,
// shows the device's progress and lists the books with their downloads. Every text from
// the device is put in as text, never as markup.
'use strict';

var TransferPage = (function () {
  var T = window.TRANSFER_TEXTS || {};
  var CODE_KEY = 'transferCode';
  var code = '';
  var polling = null;

  function el(id) { return document.getElementById(id); }
  function text(id, value) { el(id).textContent = value; }

  function request(method, path, body, onProgress) {
    return new Promise(function (resolve) {
      var xhr = new XMLHttpRequest();
      xhr.open(method, path);
      xhr.setRequestHeader('X-Transfer-Code', code);
      if (path.indexOf('/upload/') === 0) xhr.responseType = 'blob';
      if (onProgress) xhr.upload.onprogress = onProgress;
      xhr.onload = function () { resolve(xhr); };
      xhr.onerror = function () { resolve(xhr); };
      xhr.send(body || null);
    });
  }

  function parse(xhr) {
    try { return JSON.parse(xhr.responseText); } catch (e) { return null; }
  }

  function askForCode(message) {
    sessionStorage.removeItem(CODE_KEY);
    code = '';
    el('upload-panel').hidden = true;
    el('books-panel').hidden = true;
    el('code-panel').hidden = false;
    el('code-error').hidden = !message;
    text('code-error', message || '');
    el('code-input').focus();
  }

  // A refused code sends the page back to the code form.
  function refused(xhr) {
    if (xhr.status === 403) { askForCode(T.wrongCode); return true; }
    if (xhr.status === 429) { askForCode(T.locked); return true; }
    return false;
  }

  function useCode(value) {
    code = String(value || '').trim();
    return loadBooks().then(function (ok) {
      if (!ok) return false;
      sessionStorage.setItem(CODE_KEY, code);
      el('code-panel').hidden = true;
      el('upload-panel').hidden = false;
      el('books-panel').hidden = false;
      return true;
    });
  }

  function loadBooks() {
    return request('GET', '/upload.json').then(function (xhr) {
      if (refused(xhr)) return false;
      var books = xhr.status === 200 ? parse(xhr) : null;
      if (!Array.isArray(books)) { askForCode(T.unreachable); return false; }
      var rows = el('book-rows');
      rows.textContent = '';
      books.forEach(function (book) {
        var row = document.createElement('tr');
        var name = document.createElement('td');
        name.className = 'book-name';
        name.textContent = book.name;
        var size = document.createElement('td');
        size.textContent = book.size || '';
        var action = document.createElement('td');
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = T.download;
        button.addEventListener('click', function () { download(book); });
        action.appendChild(button);
        row.appendChild(name);
        row.appendChild(size);
        row.appendChild(action);
        rows.appendChild(row);
      });
      el('books-empty').hidden = books.length > 0;
      return true;
    });
  }

  function download(book) {
    request('GET', book.path).then(function (xhr) {
      if (refused(xhr) || xhr.status !== 200) return;
      var link = document.createElement('a');
      link.href = URL.createObjectURL(xhr.response);
      link.download = book.name;
      document.body.appendChild(link);
      link.click();
      setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
    });
  }

  function showProgress(name, percent) {
    el('progress').hidden = false;
    text('progress-name', name);
    text('progress-percent', percent + '%');
    el('progress-bar').style.width = percent + '%';
  }

  function pollProgress() {
    return request('GET', '/uploadpercent.json').then(function (xhr) {
      var state = xhr.status === 200 ? parse(xhr) : null;
      if (state && state.status === 2 && state.fileName) showProgress(state.fileName, state.percent);
    });
  }

  function addResult(name, ok, message) {
    var item = document.createElement('li');
    item.className = ok ? 'ok' : 'failed';
    item.textContent = name + ' ' + (ok ? T.uploaded : T.failed + (message ? ' (' + message + ')' : ''));
    el('results').appendChild(item);
  }

  function uploadFiles(files) {
    var list = Array.prototype.slice.call(files || []);
    if (!list.length) return Promise.resolve(false);
    var form = new FormData();
    list.forEach(function (file) { form.append('file', file, file.name); });
    el('upload-submit').disabled = true;
    showProgress(list[0].name, 0);
    polling = setInterval(pollProgress, 500);
    return request('POST', '/do_upload.html', form, function (event) {
      if (event.lengthComputable) showProgress(list[0].name, Math.floor(event.loaded * 99 / event.total));
    }).then(function (xhr) {
      clearInterval(polling);
      polling = null;
      el('upload-submit').disabled = false;
      if (refused(xhr)) return false;
      var answer = parse(xhr);
      var files = answer && Array.isArray(answer.files) ? answer.files : [];
      if (!files.length) addResult(list.map(function (f) { return f.name; }).join(', '), false, answer && answer.msg);
      files.forEach(function (file) { addResult(file.name, file.code === 1, file.msg); });
      if (answer && answer.code === 1) showProgress(list[list.length - 1].name, 100);
      return pollProgress().then(loadBooks).then(function () { return !!answer && answer.code === 1; });
    });
  }

  function start() {
    document.title = T.title;
    text('page-title', T.title);
    text('heading', T.title);
    text('code-label', T.codeLabel);
    text('code-submit', T.confirm);
    text('upload-submit', T.upload);
    text('upload-hint', T.uploadHint);
    text('books-title', T.books);
    text('books-name', T.name);
    text('books-size', T.size);
    text('books-empty', T.noBooks);
    el('code-form').addEventListener('submit', function (event) {
      event.preventDefault();
      useCode(el('code-input').value);
    });
    el('upload-form').addEventListener('submit', function (event) {
      event.preventDefault();
      uploadFiles(el('file-input').files).then(function () { el('upload-form').reset(); });
    });
    // A link may carry the code after "#code=", so it is never sent to the server.
    var fromLink = /(?:^#|&)code=([0-9]+)/.exec(location.hash);
    var known = fromLink ? fromLink[1] : sessionStorage.getItem(CODE_KEY);
    if (known) return useCode(known);
    askForCode('');
    return Promise.resolve(false);
  }

  var ready = new Promise(function (resolve) {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', function () { resolve(start()); });
    else resolve(start());
  });

  return { ready: ready, uploadFiles: uploadFiles, loadBooks: loadBooks };
})();
