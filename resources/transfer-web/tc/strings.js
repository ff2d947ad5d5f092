window.TRANSFER_TEXTS = {
  title: 'Wi-Fi傳書',
  codeLabel: '請輸入手機上顯示的訪問碼',
  confirm: '確定',
  wrongCode: '訪問碼不正確，請重新輸入',
  locked: '訪問碼錯誤次數過多，請在手機上重新打開Wi-Fi傳書',
  unreachable: '無法連接手機，請確認手機停留在Wi-Fi傳書頁面',
  upload: '上傳',
  uploadHint: '僅支持TXT格式的文件，上傳過程中請勿離開手機上的傳書頁面',
  uploaded: '上傳成功',
  failed: '上傳失敗',
  books: '手機上的書',
  name: '書名',
  size: '大小',
  download: '下載',
  noBooks: '還沒有書'
};
