// A stand-in for the browser's XMLHttpRequest under node (the poster check): requests are kept in
// order, and the check answers them from C++ (poster-check.cpp) through fakeXhr.answer / fail /
// timeOut, synchronously, as the browser's event loop would call back later.
var fakeXhr = {requests: []};

function FakeXMLHttpRequest() {
  this.readyState = 0;
  this.status = 0;
  this.statusText = '';
  this.response = null;
  this.headers = {};
}
FakeXMLHttpRequest.prototype.open = function(method, url, async) {
  this.method = method;
  this.url = url;
  this.async = async;
  this.readyState = 1;
};
FakeXMLHttpRequest.prototype.setRequestHeader = function(key, value) { this.headers[key] = value; };
FakeXMLHttpRequest.prototype.overrideMimeType = function() {};
FakeXMLHttpRequest.prototype.getAllResponseHeaders = function() { return ''; };
FakeXMLHttpRequest.prototype.send = function(data) {
  this.body = data ? Buffer.from(data).toString('utf8') : '';
  fakeXhr.requests.push(this);
};

fakeXhr.answer = function(index, status) {
  var xhr = fakeXhr.requests[index];
  xhr.readyState = 4;
  xhr.status = status;
  xhr.response = new ArrayBuffer(2);
  if (xhr.onreadystatechange) xhr.onreadystatechange({});
  xhr.onload({});
};
fakeXhr.fail = function(index) {
  var xhr = fakeXhr.requests[index];
  xhr.readyState = 4;
  xhr.status = 0;
  xhr.onerror({});
};
fakeXhr.timeOut = function(index) {
  fakeXhr.requests[index].ontimeout({});
};

globalThis.XMLHttpRequest = FakeXMLHttpRequest;
globalThis.fakeXhr = fakeXhr;
